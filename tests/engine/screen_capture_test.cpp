// Screen capture from a routine at the end of a frame: what the frame drew, bottom row first,
// every pixel opaque, off-screen parts black.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Harness.h"
#include "engine/gfx/ScreenCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// Hides `hideFirst` (if any), then captures `rect` once the frame has been drawn.
class Capturer : public Behaviour {
 public:
  RectInt rect;
  GameObject* hideFirst = nullptr;
  std::shared_ptr<Texture> captured;
  bool done = false;

  void Begin() { StartRoutine(Run()); }

 private:
  Routine Run() {
    if (hideFirst) hideFirst->SetActive(false);
    co_await EndOfFrame{};
    captured = CaptureScreen(rect);
    done = true;
  }
};

class ScreenCaptureTest : public ::testing::Test {
 protected:
  Harness h{320, 180};
  GameObject* root = nullptr;

  void SetUp() override {
    ASSERT_TRUE(h.IsReady());
    root = &h.CreateCanvas("Capture");
    root->GetComponent<Canvas>()->scaleWithScreenSize = false;
    h.app().clearColor = Color{1, 1, 1, 1};
  }

  GameObject* Box(const std::string& name, float x, float y, float w, float hgt, Color color) {
    GameObject* o = root->CreateChild(name);
    o->Rect().anchorMin = o->Rect().anchorMax = {0, 0};
    o->Rect().pivot = {0, 0};
    o->Rect().anchoredPosition = {x, y};
    o->Rect().sizeDelta = {w, hgt};
    o->AddComponent<Image>()->color = color;
    return o;
  }

  std::shared_ptr<Texture> Capture(RectInt rect, GameObject* hideFirst = nullptr) {
    auto* capturer = root->AddComponent<Capturer>();
    capturer->rect = rect;
    capturer->hideFirst = hideFirst;
    capturer->Begin();
    h.Frames(1);
    EXPECT_TRUE(capturer->done);
    return capturer->captured;
  }
};

TEST_F(ScreenCaptureTest, ReadsTheDrawnFrameBottomRowFirstAndOpaque) {
  Box("Red", 0, 0, 40, 30, {1, 0, 0, 1});
  Box("Blue", 280, 150, 40, 30, {0, 0, 1, 1});
  Box("HalfGreen", 140, 80, 40, 20, {0, 1, 0, 0.5f});
  h.app().clearColor = Color{1, 1, 1, 0};  // even a see-through clear colour reads as opaque
  auto shot = Capture({0, 0, 320, 180});
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->Width(), 320);
  ASSERT_EQ(shot->Height(), 180);
  EXPECT_EQ(shot->GetPixel(5, 5), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(shot->GetPixel(315, 175), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(shot->GetPixel(5, 175).a, 255);
  const Color32 green = shot->GetPixel(150, 90);
  EXPECT_EQ(green.a, 255);
  EXPECT_GT(green.g, 200);
  EXPECT_LT(green.r, 160);
  for (Color32 pixel : shot->GetPixels32()) ASSERT_EQ(pixel.a, 255);
}

// A rectangle away from the origin lands at (0, 0) of the texture; what lies off screen is black.
TEST_F(ScreenCaptureTest, OffsetRectangleAndOffScreenPartsAreBlack) {
  Box("Blue", 280, 150, 40, 30, {0, 0, 1, 1});
  auto shot = Capture({300, 160, 40, 40});
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->Width(), 40);
  EXPECT_EQ(shot->GetPixel(5, 5), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(shot->GetPixel(30, 30), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(shot->GetPixel(5, 30), (Color32{0, 0, 0, 255}));
}

// An object hidden in the same frame, before the end-of-frame wait, is not in the picture.
TEST_F(ScreenCaptureTest, ObjectHiddenBeforeTheWaitIsNotCaptured) {
  Box("Red", 0, 0, 320, 180, {1, 0, 0, 1});
  GameObject* control = Box("Control", 100, 60, 40, 40, {0, 0, 1, 1});
  h.Frames(1);
  auto shot = Capture({0, 0, 320, 180}, control);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->GetPixel(120, 80), (Color32{255, 0, 0, 255}));
}

TEST_F(ScreenCaptureTest, EmptyRectangleGivesNothing) { EXPECT_EQ(CaptureScreen({0, 0, 0, 10}), nullptr); }

}  // namespace
