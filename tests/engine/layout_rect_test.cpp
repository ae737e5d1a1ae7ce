/*
 * Checks how anchors, pivot, offset and size turn into a position and size inside a parent, and
 * how points travel between local space and the screen. A table of cases feeds
 * RectTransform::Resolve directly with one fixed parent rectangle. The other tests build small
 * GameObject trees, change a rectangle and read the result back through its world and screen
 * conversions. Comparisons use a wider tolerance where rotation or canvas scaling takes part.
 */
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// The table below fills this by position, and seven of the fields share one type, so a changed
// field order would still compile and mix up the values.
struct ResolveCase {
  const char* label;
  glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  glm::vec2 expectedPosition;  // pivot in the parent's space
  glm::vec2 expectedSize;
};

// Parent rectangle: 400 × 200 with its pivot at the centre, so it spans (-200,-100)..(200,100).
const Rect kParent{{-200.0f, -100.0f}, {400.0f, 200.0f}};

class ResolveTable : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveTable, PositionAndSize) {
  const ResolveCase& c = GetParam();
  RectTransform layout;
  layout.anchorMin = c.anchorMin;
  layout.anchorMax = c.anchorMax;
  layout.pivot = c.pivot;
  layout.anchoredPosition = c.anchoredPosition;
  layout.sizeDelta = c.sizeDelta;
  ResolvedRect r = RectTransform::Resolve(layout, kParent);
  EXPECT_FLOAT_EQ(r.localPosition.x, c.expectedPosition.x);
  EXPECT_FLOAT_EQ(r.localPosition.y, c.expectedPosition.y);
  EXPECT_FLOAT_EQ(r.rect.size.x, c.expectedSize.x);
  EXPECT_FLOAT_EQ(r.rect.size.y, c.expectedSize.y);
  // The resolved rectangle is relative to its own pivot, so its lower corner is minus pivot times
  // size: 50 by 30 with a centred pivot starts at (-25, -15).
  EXPECT_FLOAT_EQ(r.rect.min.x, -c.pivot.x * c.expectedSize.x);
  EXPECT_FLOAT_EQ(r.rect.min.y, -c.pivot.y * c.expectedSize.y);
}

INSTANTIATE_TEST_SUITE_P(
    Layout, ResolveTable,
    ::testing::Values(
        ResolveCase{"centre point", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {50, 30}, {0, 0}, {50, 30}},
        ResolveCase{"offset from centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, -20}, {50, 30}, {10, -20}, {50, 30}},
        ResolveCase{"bottom-left point", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {50, 30}, {-195, -95}, {50, 30}},
        ResolveCase{"top-right point, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 30}, {200, 100}, {50, 30}},
        ResolveCase{"full stretch", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0}, {400, 200}},
        ResolveCase{"stretch with inset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -20}, {0, 0}, {360, 180}},
        ResolveCase{"stretch, pivot bottom-left", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {-200, -100}, {400, 200}},
        ResolveCase{"horizontal band at top", {0, 1}, {1, 1}, {.5f, 1}, {0, -10}, {0, 80}, {0, 90}, {400, 80}},
        ResolveCase{"left half", {0, 0}, {.5f, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {-100, 0}, {200, 200}}),
    [](const auto& info) {
      // gtest takes only letters, digits and underscores in these names and wants them unique, so
      // labels must still differ once "bottom-left point" has become "bottom_left_point".
      std::string name = info.param.label;
      for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(LayoutRect, NestedWorldPositionWithScaleAndRotation) {
  GameObject root("root");
  root.Rect().anchoredPosition = {100, 100};
  root.Rect().sizeDelta = {200, 200};
  root.Rect().localScale = {2, 2, 1};
  root.Rect().localRotation = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 0, 1));
  GameObject* child = root.CreateChild("child");
  child->Rect().anchorMin = child->Rect().anchorMax = {1, 0.5f};  // right edge centre: (100, 0)
  child->Rect().sizeDelta = {10, 10};
  // (100, 0) scaled by 2 → (200, 0), rotated 90° → (0, 200), moved → (100, 300).
  glm::vec3 p = child->Rect().WorldPosition();
  EXPECT_NEAR(p.x, 100.0f, 1e-3f);
  EXPECT_NEAR(p.y, 300.0f, 1e-3f);

  // Setting has to undo the root's transform in reverse: (140, 120) is (40, 20) from the root,
  // (20, -40) with the rotation undone and (10, -20) with the scale undone.
  child->Rect().SetWorldPosition(glm::vec2(140, 120));
  p = child->Rect().WorldPosition();
  EXPECT_NEAR(p.x, 140.0f, 1e-3f);
  EXPECT_NEAR(p.y, 120.0f, 1e-3f);
}

TEST(LayoutRect, ScreenToLocalRoundTripsThroughRotationAndMirroring) {
  GameObject root("root");
  root.Rect().SetAsCanvasRoot({1280, 720}, 0.5f);
  GameObject* panel = root.CreateChild("panel");
  panel->Rect().anchoredPosition = {200, -100};
  panel->Rect().sizeDelta = {300, 200};
  panel->Rect().localScale = {1.5f, 0.75f, 1};
  const glm::quat rotations[] = {
      glm::quat(1, 0, 0, 0), glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)),
      glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)),  // mirrored
  };
  for (const glm::quat& q : rotations) {
    panel->Rect().localRotation = q;
    for (glm::vec2 local : {glm::vec2(0, 0), glm::vec2(-140, 90), glm::vec2(33, -12)}) {
      const glm::vec2 screen = panel->Rect().LocalPointToScreenPoint(local);
      glm::vec2 back;
      ASSERT_TRUE(panel->Rect().ScreenPointToLocalPoint(screen, back));
      EXPECT_NEAR(back.x, local.x, 1e-2f);
      EXPECT_NEAR(back.y, local.y, 1e-2f);
    }
  }
  // Mirrored: a point right of the centre on screen is left of it locally.
  glm::vec2 local;
  // The panel keeps the last rotation of the loop, so this part relies on the mirrored one
  // standing last in the array.
  const glm::vec3 centre = panel->Rect().WorldPosition();
  ASSERT_TRUE(panel->Rect().ScreenPointToLocalPoint(glm::vec2(centre) + glm::vec2(30, 0), local));
  EXPECT_LT(local.x, 0.0f);
}

// A quarter turn about the vertical axis puts the rectangle's plane in line with the view, so a
// screen point matches no single local point. The conversion reports that by returning false, and
// the hit test answers no even at the rectangle's own position.
TEST(LayoutRect, EdgeOnRectangleHasNoLocalPoint) {
  GameObject root("root");
  root.Rect().localRotation = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0));
  glm::vec2 local;
  EXPECT_FALSE(root.Rect().ScreenPointToLocalPoint({5, 5}, local));
  EXPECT_FALSE(root.Rect().ContainsScreenPoint({0, 0}));
}

TEST(LayoutRect, CanvasRootMakesWorldPositionsScreenPixels) {
  GameObject root("canvas");
  // The canvas size is the screen size divided by the scale: at 2/3, 1280 by 720 pixels become
  // 1920 by 1080 reference units.
  root.Rect().SetAsCanvasRoot({1280, 720}, 1280.0f / 1920.0f);
  EXPECT_NEAR(root.Rect().Size().x, 1920.0f, 1e-3f);
  EXPECT_NEAR(root.Rect().Size().y, 1080.0f, 1e-3f);
  GameObject* corner = root.CreateChild("topRight");
  corner->Rect().anchorMin = corner->Rect().anchorMax = {1, 1};
  corner->Rect().anchoredPosition = {-96, -54};  // reference units
  glm::vec3 p = corner->Rect().WorldPosition();
  // The offset shrinks with the canvas: 96 * 2/3 = 64 and 54 * 2/3 = 36 pixels in from the
  // top-right corner.
  EXPECT_NEAR(p.x, 1280.0f - 64.0f, 1e-3f);
  EXPECT_NEAR(p.y, 720.0f - 36.0f, 1e-3f);

  GameObject* full = root.CreateChild("full");
  full->Rect().anchorMin = {0, 0};
  full->Rect().anchorMax = {1, 1};
  full->Rect().sizeDelta = {0, 0};
  auto corners = full->Rect().WorldCorners();
  // Corner 0 is the bottom-left and corner 2 the top-right, diagonally opposite.
  EXPECT_NEAR(corners[0].x, 0.0f, 1e-3f);
  EXPECT_NEAR(corners[0].y, 0.0f, 1e-3f);
  EXPECT_NEAR(corners[2].x, 1280.0f, 1e-3f);
  EXPECT_NEAR(corners[2].y, 720.0f, 1e-3f);
  EXPECT_TRUE(full->Rect().ContainsScreenPoint({1279, 1}));
  EXPECT_FALSE(full->Rect().ContainsScreenPoint({1281, 1}));
}

TEST(LayoutRect, SetSizeAndLocalPositionKeepAnchors) {
  GameObject root("root");
  root.Rect().sizeDelta = {400, 200};
  GameObject* band = root.CreateChild("band");
  band->Rect().anchorMin = {0, 0.5f};
  band->Rect().anchorMax = {1, 0.5f};
  // SetSize takes the wanted size and stores what the anchors do not already give: 300 - 400 =
  // -100 across. The anchors span no height, so 40 is stored as it is.
  band->Rect().SetSize({300, 40});
  EXPECT_FLOAT_EQ(band->Rect().sizeDelta.x, -100.0f);
  EXPECT_FLOAT_EQ(band->Rect().Size().y, 40.0f);
  band->Rect().SetLocalPosition({-25, 10});
  EXPECT_FLOAT_EQ(band->Rect().LocalPosition().x, -25.0f);
  // Both anchors lie at half the root's height, level with its centred pivot, so the local y and
  // the anchored y are equal.
  EXPECT_FLOAT_EQ(band->Rect().anchoredPosition.y, 10.0f);
}

}  // namespace
