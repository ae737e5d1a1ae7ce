/*
 * Draws small UI scenes off screen and checks the colour of chosen pixels. The fixture owns a 320
 * × 180 harness; its helpers make a canvas and place flat or sprite-backed boxes, and a test runs
 * one frame and then reads pixels back. Several tests go on to change the scene and read again
 * without running another frame, so they also rely on ReadPixel showing the scene as it stands.
 * Screen y counts upwards from the bottom, and bare background reads as opaque black.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/app/Harness.h"
#include "engine/gfx/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// Screens here are 1:1 with reference units, so positions below are pixels.
class Draw : public ::testing::Test {
 protected:
  // gtest constructs a new fixture for each test, so no scene or canvas carries over from one test
  // to the next.
  Harness h{320, 180};

  // Inside the fixture and its tests this method hides the type of the same name, which is why the
  // component is written engine::Canvas.
  GameObject& Canvas(const std::string& name, int order = 0) {
    GameObject& root = h.CreateCanvas(name, order);
    root.GetComponent<engine::Canvas>()->scaleWithScreenSize = false;
    return root;
  }

  // A solid (or textured) image with its centre at (x, y).
  Image* Box(GameObject& parent, const std::string& name, float x, float y, float w, float hgt, Color color) {
    GameObject* o = parent.CreateChild(name);
    // Both anchors sit on the parent's bottom-left corner, so the position is an offset from that
    // corner and sizeDelta is the full size. A 40 × 40 box at (50, 50) covers 30..70 on both axes.
    o->Rect().anchorMin = o->Rect().anchorMax = {0, 0};
    o->Rect().anchoredPosition = {x, y};
    o->Rect().sizeDelta = {w, hgt};
    auto* image = o->AddComponent<Image>();
    image->color = color;
    return image;
  }

  // Columns 0 and 1 are red, 2 and 3 blue, so a horizontal flip swaps the two halves.
  static std::shared_ptr<Texture> LeftRedRightBlue() {
    auto t = Texture::Create(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) t->SetPixel(x, y, x < 2 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255});
    return t;
  }
};

}  // namespace

TEST_F(Draw, HeadlessScreenIsUp) {
  ASSERT_TRUE(h.IsReady());
  EXPECT_EQ(h.app().ScreenSize(), glm::ivec2(320, 180));
  EXPECT_EQ(h.app().VideoDriver(), "offscreen");
  EXPECT_EQ(h.app().RendererName(), "opengles2");
}

TEST_F(Draw, LaterSiblingsChildrenAndHigherCanvasesDrawOnTop) {
  GameObject& back = Canvas("Back", 0);
  GameObject& front = Canvas("Front", 5);
  Image* a = Box(back, "a", 50, 50, 40, 40, kRed);
  Box(back, "b", 60, 50, 40, 40, kGreen);               // later sibling, overlaps a on x 40..70
  // The parent's corner is at (30, 30), so the child covers 25..35 and the pixel read at (31, 31)
  // lies inside both boxes.
  Box(*a->gameObject(), "child", 0, 0, 10, 10, kBlue);  // child of a at a's bottom-left corner
  Box(front, "over", 200, 100, 40, 40, kBlue);
  Box(back, "under", 200, 100, 40, 40, kRed);
  h.Frames(1);

  EXPECT_EQ(h.ReadPixel(35, 50), (Color32{255, 0, 0, 255}));    // a alone
  EXPECT_EQ(h.ReadPixel(55, 50), (Color32{0, 255, 0, 255}));    // b over a
  EXPECT_EQ(h.ReadPixel(200, 100), (Color32{0, 0, 255, 255}));  // higher canvas wins
  // The child (parent's rect is 40x40 with its pivot at the centre; anchors 0,0 = a's corner).
  EXPECT_EQ(h.ReadPixel(31, 31), (Color32{0, 0, 255, 255}));

  // Only the sibling order changes; the pixel at x 55 lies in the overlap, so it turns from green
  // to red.
  a->gameObject()->SetAsLastSibling();  // to the front
  EXPECT_EQ(h.ReadPixel(55, 50), (Color32{255, 0, 0, 255}));
  // Order 9 now beats the front canvas's 5, so the red box hidden at (200, 100) covers the blue
  // one.
  back.GetComponent<engine::Canvas>()->sortingOrder = 9;
  EXPECT_EQ(h.ReadPixel(200, 100), (Color32{255, 0, 0, 255}));
}

TEST_F(Draw, HiddenObjectsAndDisabledGraphicsAreNotDrawn) {
  GameObject& root = Canvas("UI");
  Image* parent = Box(root, "parent", 100, 100, 60, 60, kRed);
  // Half of the parent's 60 puts the child's centre on the parent's centre, so one pixel tells
  // which of the two is showing.
  Image* child = Box(*parent->gameObject(), "child", 30, 30, 20, 20, kGreen);
  h.Frames(1);
  EXPECT_EQ(h.ReadPixel(100, 100), (Color32{0, 255, 0, 255}));
  child->SetEnabled(false);
  EXPECT_EQ(h.ReadPixel(100, 100), (Color32{255, 0, 0, 255}));
  // The child is enabled again after its parent goes inactive, so a black pixel proves that the
  // inactive parent hides its descendants as well.
  parent->gameObject()->SetActive(false);
  child->SetEnabled(true);
  EXPECT_EQ(h.ReadPixel(100, 100), (Color32{0, 0, 0, 255}));
}

TEST_F(Draw, AlphaTintAndCanvasGroupMultiply) {
  GameObject& root = Canvas("UI");
  // Red at alpha 0.5 over black gives 0.5 × 255 = 127.5; the tolerance of 2 absorbs the rounding.
  Box(root, "half", 50, 50, 20, 20, {1, 0, 0, 0.5f});
  auto white = Texture::Create(2, 2);
  white->Fill({255, 255, 255, 255});
  // The tint multiplies the white sprite, so pure green must come out.
  Image* tinted = Box(root, "tinted", 100, 50, 20, 20, {0, 1, 0, 1});
  tinted->sprite = Sprite::Create(white);
  Image* grouped = Box(root, "grouped", 150, 50, 20, 20, {0, 0, 1, 1});
  auto* group = grouped->gameObject()->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  // The nested box covers 148..152 on both axes, so the pixel at (145, 45) shows the group's own
  // image alone and (150, 50) shows both.
  Image* nested = Box(*grouped->gameObject(), "nested", 10, 10, 4, 4, {1, 1, 1, 0.5f});
  (void)nested;
  h.Frames(1);

  Color32 p = h.ReadPixel(50, 50);
  EXPECT_NEAR(p.r, 128, 2);
  EXPECT_EQ(p.g, 0);
  EXPECT_EQ(h.ReadPixel(100, 50), (Color32{0, 255, 0, 255}));
  EXPECT_NEAR(h.ReadPixel(145, 45).b, 128, 2);
  // White at 0.5 × group 0.5 over the half-blue: 0.25 white over (0, 0, 128).
  Color32 n = h.ReadPixel(150, 50);
  EXPECT_NEAR(n.r, 64, 2);
  // The white adds 0.25 × 255 ≈ 64 and leaves 0.75 of the blue below it, 0.75 × 128 = 96.
  EXPECT_NEAR(n.b, 64 + 96, 3);
}

TEST_F(Draw, SpritesKeepTheBottomRowAtTheBottomAndRotationAboutYMirrors) {
  GameObject& root = Canvas("UI");
  auto tex = Texture::Create(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, y < 2 ? Color32{255, 0, 0, 255} : Color32{0, 255, 0, 255});
  // Four texels across 40 pixels make blocks of 10 × 10, and point filtering keeps each block in
  // its exact colour.
  tex->filterMode = FilterMode::Point;
  Image* upright = Box(root, "upright", 50, 90, 40, 40, Color::White());
  upright->sprite = Sprite::Create(tex);

  auto sides = LeftRedRightBlue();
  sides->filterMode = FilterMode::Point;
  Image* plain = Box(root, "plain", 150, 90, 40, 40, Color::White());
  plain->sprite = Sprite::Create(sides);
  Image* mirrored = Box(root, "mirrored", 250, 90, 40, 40, Color::White());
  mirrored->sprite = Sprite::Create(sides);
  // A half turn about y shows the box from behind, so it must still be drawn, with blue on the
  // left and red on the right.
  mirrored->gameObject()->Rect().localRotation = glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
  h.Frames(1);

  EXPECT_EQ(h.ReadPixel(50, 75), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(h.ReadPixel(50, 105), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(h.ReadPixel(140, 90), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(h.ReadPixel(160, 90), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(h.ReadPixel(240, 90), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(h.ReadPixel(260, 90), (Color32{255, 0, 0, 255}));
}

TEST_F(Draw, ScaleAndZRotationMoveTheCorners) {
  GameObject& root = Canvas("UI");
  Image* scaled = Box(root, "scaled", 60, 60, 20, 20, kRed);
  // The box becomes 40 × 10 about its centre, covering x 40..80 and y 55..65. Unscaled it would
  // cover 50..70 both ways, and both reads below would come out differently.
  scaled->gameObject()->Rect().localScale = {2, 0.5f, 1};
  Image* turned = Box(root, "turned", 200, 90, 100, 10, kGreen);
  // A quarter turn makes the 100 × 10 bar cover x 195..205 and y 40..140, so (240, 90), inside the
  // unturned bar, is now empty.
  turned->gameObject()->Rect().localRotation = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 0, 1));
  h.Frames(1);
  EXPECT_EQ(h.ReadPixel(42, 60).r, 255);    // 40 wide now
  EXPECT_EQ(h.ReadPixel(60, 68).r, 0);      // 10 high now
  EXPECT_EQ(h.ReadPixel(200, 135).g, 255);  // now 100 tall
  EXPECT_EQ(h.ReadPixel(240, 90).g, 0);
}

TEST_F(Draw, AppliedTextureChangesShowOnlyAfterApply) {
  GameObject& root = Canvas("UI");
  auto tex = Texture::Create(2, 2);
  tex->Fill({255, 0, 0, 255});
  Image* image = Box(root, "img", 50, 50, 20, 20, Color::White());
  image->sprite = Sprite::Create(tex);
  h.Frames(1);
  EXPECT_EQ(h.ReadPixel(50, 50), (Color32{255, 0, 0, 255}));
  // The first draw needed no Apply, but once the texture has been drawn a Fill alone must leave
  // the screen as it was.
  tex->Fill({0, 0, 255, 255});
  EXPECT_EQ(h.ReadPixel(50, 50), (Color32{255, 0, 0, 255}));
  tex->Apply();
  EXPECT_EQ(h.ReadPixel(50, 50), (Color32{0, 0, 255, 255}));
}

TEST_F(Draw, ShadowAndOutlineDrawBehindTheGraphic) {
  GameObject& root = Canvas("UI");
  Image* withShadow = Box(root, "shadowed", 60, 90, 20, 20, kRed);
  auto* shadow = withShadow->gameObject()->AddComponent<Shadow>();
  shadow->effectColor = {0, 0, 1, 1};
  // The shadow is the box moved to x 58..78 and y 73..93, so (74, 80) is covered by the shadow but
  // not by the box, which ends at x 70.
  shadow->effectDistance = {8, -7};
  Image* outlined = Box(root, "outlined", 200, 90, 20, 20, kRed);
  auto* outline = outlined->gameObject()->AddComponent<Outline>();
  outline->effectColor = {0, 1, 0, 1};
  // The outline reaches from 187 to 213 across and from 77 to 103 up; the four points read below
  // lie 2 pixels outside the box.
  outline->effectDistance = {3, 3};
  h.Frames(1);

  EXPECT_EQ(h.ReadPixel(60, 90), (Color32{255, 0, 0, 255}));  // graphic on top
  EXPECT_EQ(h.ReadPixel(74, 80), (Color32{0, 0, 255, 255}));  // shadow, right and down
  EXPECT_EQ(h.ReadPixel(47, 90), (Color32{0, 0, 0, 255}));    // nothing on the left
  for (glm::ivec2 p : {glm::ivec2{188, 90}, {212, 90}, {200, 78}, {200, 102}})
    EXPECT_EQ(h.ReadPixel(p.x, p.y), (Color32{0, 255, 0, 255})) << p.x << "," << p.y;

  shadow->effectColor.a = 0.5f;
  EXPECT_NEAR(h.ReadPixel(74, 80).b, 128, 2);
  shadow->SetEnabled(false);
  EXPECT_EQ(h.ReadPixel(74, 80), (Color32{0, 0, 0, 255}));
}

TEST_F(Draw, ReadingTheScreenIntoATexture) {
  GameObject& root = Canvas("UI");
  Box(root, "red", 20, 20, 20, 20, kRed);      // covers 10..30
  Box(root, "blue", 100, 100, 20, 20, kBlue);  // covers 90..110
  h.Frames(1);
  // The renderer is read directly from here on, so the scene is drawn first.
  h.app().Draw();
  auto shot = Texture::Create(30, 30);
  // An unusual fill shows which pixels the copy left alone.
  shot->Fill({1, 2, 3, 4});
  // The rectangle's bottom-left corner lands on (5, 5) of the texture.
  ASSERT_TRUE(h.renderer().ReadPixels({20, 20, 100, 100}, *shot, 5, 5));
  // Texture pixel = screen pixel − 15. Of the 100 × 100 rectangle only 25 × 25 fits between (5, 5)
  // and the texture's far corner; the rest is dropped.
  EXPECT_EQ(shot->GetPixel(5, 5), (Color32{255, 0, 0, 255}));    // screen (20, 20)
  EXPECT_EQ(shot->GetPixel(14, 14), (Color32{255, 0, 0, 255}));  // screen (29, 29)
  EXPECT_EQ(shot->GetPixel(16, 16), (Color32{0, 0, 0, 255}));    // screen (31, 31)
  EXPECT_EQ(shot->GetPixel(4, 4), (Color32{1, 2, 3, 4}));        // outside the copy
  EXPECT_EQ(shot->GetPixel(29, 29), (Color32{0, 0, 0, 255}));    // screen (44, 44)

  // Pixel (15, 15) is screen (100, 100), inside the blue box; (1, 1) is screen (86, 86), outside
  // it.
  auto whole = h.renderer().ReadScreen({85, 85, 30, 30});
  EXPECT_EQ(whole->GetPixel(15, 15), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(whole->GetPixel(1, 1), (Color32{0, 0, 0, 255}));
  // A rectangle partly off screen copies the part on it.
  auto edge = Texture::Create(10, 10);
  // Only texture columns 0..4 and rows 5..9 lie on the screen. Pixel (2, 7) is screen (317, 2),
  // opaque background, while (8, 2) is off screen and keeps its zeros.
  EXPECT_TRUE(h.renderer().ReadPixels({315, -5, 10, 10}, *edge));
  EXPECT_EQ(edge->GetPixel(2, 7), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(edge->GetPixel(8, 2), (Color32{0, 0, 0, 0}));
  // With no overlap at all the call reports failure.
  EXPECT_FALSE(h.renderer().ReadPixels({400, 400, 10, 10}, *edge));
}
