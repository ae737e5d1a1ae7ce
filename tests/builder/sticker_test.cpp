// Placed stickers on the real editor: pressing, dragging against the screen's margins, turning
// with the corner handle (also mirrored), resizing within the limits, confirm and discard.
#include <gtest/gtest.h>

#include <cmath>

#include "builder/builder_fixture.h"

namespace {

using buildertest::BuilderScene;

class Stickers : public BuilderScene {
 protected:
  void SetUp() override {
    Open(0);
    harness->Frames(20);  // the drawer hint is over
  }

  // The picture's turn on screen, in degrees counter-clockwise: the angle of its up edge.
  static float ScreenTurn(const SceneBuilderItem* sticker) {
    const auto c = sticker->SceneItemImage()->rectTransform().WorldCorners();
    const glm::vec2 up = glm::vec2(c[1] - c[0]);
    return glm::degrees(std::atan2(up.y, up.x)) - 90.0f;
  }
  // Whether the picture is drawn mirrored: its right edge runs against its up edge turned right.
  static bool DrawnMirrored(const SceneBuilderItem* sticker) {
    const auto c = sticker->SceneItemImage()->rectTransform().WorldCorners();
    const glm::vec2 up = glm::vec2(c[1] - c[0]), right = glm::vec2(c[3] - c[0]);
    return up.x * right.y - up.y * right.x > 0.0f;
  }

  // Drags the rotate handle round the sticker's centre from where it rests by `degrees`.
  void TurnBy(SceneBuilderItem* sticker, float degrees) {
    const glm::vec2 centre = At(sticker), handle = At(sticker->_itemRotate);
    const float radius = glm::length(handle - centre);
    const float rest = std::atan2(handle.y - centre.y, handle.x - centre.x);
    harness->Press(handle);
    harness->Frames(1);
    const int steps = 6;
    for (int i = 1; i <= steps; ++i) {
      const float a = rest + glm::radians(degrees) * i / steps;
      harness->Move(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
      harness->Frames(1);
    }
    harness->Release(
        centre + radius * glm::vec2(std::cos(rest + glm::radians(degrees)), std::sin(rest + glm::radians(degrees))));
    harness->Frames(1);
  }
};

TEST_F(Stickers, MarginsFollowTheScreenSize) {
  SceneBuilderItem* sticker = TapSlot(0);
  EXPECT_FLOAT_EQ(sticker->clampWidth, 19 * 8.5f);
  EXPECT_FLOAT_EQ(sticker->clampHeight, 10 * 8.0f);
}

// Pressing a sticker under another one selects it and draws it above every other sticker.
TEST_F(Stickers, PressLiftsTheStickerAndHidesTheOthersControls) {
  SceneBuilderItem* below = TapSlot(0);
  SceneBuilderItem* middle = TapSlot(1);
  SceneBuilderItem* top = TapSlot(2);
  harness->Drag(At(top), At(top) + glm::vec2(350.0f, 150.0f));
  harness->Drag(At(middle), At(middle) + glm::vec2(300.0f, -250.0f));
  EXPECT_TRUE(middle->SideButtonsShown());
  harness->Tap(At(below));
  EXPECT_EQ(below->gameObject()->SiblingIndex(), static_cast<int>(below->gameObject()->Parent()->ChildCount()) - 1);
  EXPECT_TRUE(below->SideButtonsShown());
  EXPECT_FALSE(middle->SideButtonsShown());
  EXPECT_FALSE(top->SideButtonsShown());
  EXPECT_FALSE(below->isDragging);
}

// The finger is held clampWidth from the right edge and clampHeight from the top; the sticker
// keeps the offset of the press and follows again as soon as the finger comes back.
TEST_F(Stickers, EdgeMarginsStopTheDragAndMovingBackResumes) {
  SceneBuilderItem* sticker = TapSlot(0);
  const glm::vec2 grab = At(sticker) + glm::vec2(30.0f, -20.0f);
  const glm::vec2 offset = At(sticker) - grab;
  harness->Press(grab);
  harness->Frames(1);
  EXPECT_TRUE(sticker->isDragging);
  harness->Move({1800.0f, 1050.0f});
  harness->Frames(1);
  const glm::vec2 stopped{1920.0f - sticker->clampWidth + offset.x, 1080.0f - sticker->clampHeight + offset.y};
  EXPECT_NEAR(At(sticker).x, stopped.x, 0.01f);
  EXPECT_NEAR(At(sticker).y, stopped.y, 0.01f);
  harness->Move({1915.0f, 1079.0f});
  harness->Frames(1);
  EXPECT_NEAR(At(sticker).x, stopped.x, 0.01f);
  EXPECT_NEAR(At(sticker).y, stopped.y, 0.01f);
  harness->Move({1500.0f, 600.0f});
  harness->Frames(1);
  EXPECT_NEAR(At(sticker).x, 1500.0f + offset.x, 0.01f);
  EXPECT_NEAR(At(sticker).y, 600.0f + offset.y, 0.01f);
  harness->Release({1500.0f, 600.0f});
  harness->Frames(1);
  EXPECT_FALSE(sticker->isDragging);
  harness->Move({1000.0f, 500.0f});  // no press: nothing follows
  harness->Frames(1);
  EXPECT_NEAR(At(sticker).x, 1500.0f + offset.x, 0.01f);
}

// The handle turns the picture by the finger's angle about the centre, and the frame not at all.
// Pressing the handle again where it rests continues from the turn it has, without a jump.
TEST_F(Stickers, HandleTurnsThePictureAndAPressAgainDoesNotJump) {
  SceneBuilderItem* sticker = TapSlot(0);
  const auto frameCorners = sticker->rectTransform().WorldCorners();
  TurnBy(sticker, 30.0f);
  EXPECT_NEAR(ScreenTurn(sticker), 30.0f, 0.5f);
  EXPECT_FLOAT_EQ(sticker->_itemRotate->totalRotation, sticker->_itemRotate->currRotZ);
  EXPECT_EQ(sticker->rectTransform().WorldCorners(), frameCorners);

  const glm::vec2 handle = At(sticker->_itemRotate);
  harness->Press(handle);
  harness->Frames(1);
  const glm::vec2 outwards = glm::normalize(handle - At(sticker));
  harness->Move(handle + outwards * 15.0f);  // past the drag threshold, along the rest direction
  harness->Frames(1);
  EXPECT_NEAR(ScreenTurn(sticker), 30.0f, 0.5f);
  harness->Release(handle + outwards * 15.0f);
  harness->Frames(1);
  TurnBy(sticker, -50.0f);
  EXPECT_NEAR(ScreenTurn(sticker), -20.0f, 0.5f);
}

// Mirroring keeps the turn; turning afterwards goes the same way on screen as before.
TEST_F(Stickers, MirroringKeepsTheTurnAndTheTurningDirection) {
  SceneBuilderItem* sticker = TapSlot(0);
  TurnBy(sticker, 30.0f);
  ASSERT_FALSE(DrawnMirrored(sticker));
  harness->Tap(At(sticker->_flipButton));
  EXPECT_TRUE(sticker->IsFliped);
  EXPECT_TRUE(DrawnMirrored(sticker));
  EXPECT_NEAR(ScreenTurn(sticker), 30.0f, 0.5f);
  TurnBy(sticker, 20.0f);
  EXPECT_NEAR(ScreenTurn(sticker), 50.0f, 0.5f);
  EXPECT_TRUE(DrawnMirrored(sticker));
  harness->Tap(At(sticker->_flipButton));
  EXPECT_FALSE(sticker->IsFliped);
  EXPECT_FALSE(DrawnMirrored(sticker));
  EXPECT_NEAR(ScreenTurn(sticker), 50.0f, 0.5f);
}

struct ResizeCase {
  float start;
  glm::vec2 delta;
  float expected;
};

// One step of 3.5 units per side whatever the movement, within 100…300 for picture and frame.
TEST_F(Stickers, ResizeStepsStopAtTheLimits) {
  SceneBuilderItem* sticker = TapSlot(0);
  SceneBuilderItemScale* handle = sticker->_itemScale;
  const ResizeCase cases[] = {
      {101.0f, {-5.0f, 0.0f}, 100.0f},   // shrink at 101 gives 100
      {298.0f, {5.0f, 0.0f}, 300.0f},    // grow at 298 gives 300
      {200.0f, {0.0f, -40.0f}, 203.5f},  // down grows, by one step however far
      {200.0f, {0.0f, 3.0f}, 196.5f},    // up shrinks
      {200.0f, {3.0f, 3.0f}, 203.5f},    // equal deltas grow
      {100.0f, {-1.0f, 0.0f}, 100.0f},  {300.0f, {1.0f, 0.0f}, 300.0f},
  };
  for (const ResizeCase& c : cases) {
    SCOPED_TRACE(c.start);
    handle->_displayImageRect->sizeDelta = glm::vec2(c.start);
    handle->_sceneBuilderItemRect->sizeDelta = glm::vec2(c.start);
    engine::PointerEvent event;
    event.delta = c.delta;
    handle->OnDrag(event);
    EXPECT_EQ(handle->_displayImageRect->sizeDelta, glm::vec2(c.expected));
    EXPECT_EQ(handle->_sceneBuilderItemRect->sizeDelta, glm::vec2(c.expected));
  }
  // By the finger: four moves to the right grow by four steps.
  handle->_displayImageRect->sizeDelta = handle->_sceneBuilderItemRect->sizeDelta = glm::vec2(200.0f);
  const glm::vec2 at = At(handle);
  harness->Drag(at, at + glm::vec2(120.0f, 0.0f), 4);
  EXPECT_EQ(handle->_sceneBuilderItemRect->sizeDelta, glm::vec2(214.0f));
  EXPECT_FLOAT_EQ(handle->sizeIncrement, 3.5f);
  EXPECT_TRUE(sticker->SideButtonsShown());
}

TEST_F(Stickers, ConfirmHidesTheControls) {
  SceneBuilderItem* sticker = TapSlot(0);
  harness->Tap(At(sticker->_confirmButton));
  EXPECT_FALSE(sticker->SideButtonsShown());
  EXPECT_FALSE(sticker->_itemRotate->gameObject()->ActiveSelf());
  EXPECT_FALSE(sticker->_itemScale->gameObject()->ActiveSelf());
  EXPECT_FALSE(sticker->_flipButton->gameObject()->ActiveSelf());
  harness->Tap(At(sticker));
  EXPECT_TRUE(sticker->SideButtonsShown());
}

TEST_F(Stickers, DiscardLeavesNoStickerWithControls) {
  SceneBuilderItem* kept = TapSlot(0);
  SceneBuilderItem* discarded = TapSlot(1);
  engine::GameObject* discardedObject = discarded->gameObject();
  engine::GameObject* background = ui->_sceneBgImage->gameObject();
  const std::size_t children = background->ChildCount();
  harness->Tap(At(discarded->_discardButton));
  harness->Frames(1);
  ASSERT_EQ(ui->AllSceneItems.size(), 1u);
  EXPECT_EQ(ui->AllSceneItems[0], kept);
  EXPECT_FALSE(kept->SideButtonsShown());
  EXPECT_EQ(background->ChildCount(), children - 1);
  for (std::size_t k = 0; k < background->ChildCount(); ++k) EXPECT_NE(background->Child(k), discardedObject);
}

}  // namespace
