// The scene camera in the game's own "SceneBuilder" scene, opened by the editor's camera button
// and driven with the pointer. For pixel checks the background shows a patterned picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "builder/CameraMover.h"
#include "builder/PlayCapturedPanel.h"
#include "builder/SceneBuilderCamera.h"
#include "builder/builder_fixture.h"
#include "content/DownloadManager.h"
#include "core/EMode.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/Sprite.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/LevelManager.h"

namespace {

constexpr float kFrame = 0.02f;  // shorter than the flash's delay, so its timing shows

// A picture whose every pixel tells where it is: red = x, green = y (both mod 256), blue = the
// 256-pixel block. Drawn 1:1 over the screen, a capture can be checked pixel by pixel.
engine::Color32 PatternAt(int x, int y) {
  return {static_cast<std::uint8_t>(x % 256), static_cast<std::uint8_t>(y % 256),
          static_cast<std::uint8_t>(40 * (x / 256) + 5 * (y / 256)), 255};
}

std::shared_ptr<engine::Texture> Pattern(int width, int height) {
  auto texture = engine::Texture::Create(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) texture->SetPixel(x, y, PatternAt(x, y));
  texture->filterMode = engine::FilterMode::Point;
  texture->Apply();
  return texture;
}

glm::vec2 Centre(const engine::GameObject* object) {
  const auto c = object->Rect().WorldCorners();
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

class CameraTest : public buildertest::BuilderScene {
 protected:
  void SetUp() override { OpenCamera(1920, 1080); }

  // A fresh screen of the given size with the builder on background 0 (showing the pattern),
  // the drawer hint over, then the camera opened by the editor's camera button.
  void OpenCamera(int width, int height) {
    frameTime = kFrame;
    Open(0, width, height);
    GameManager::level->CurrentMode = BUILDER;
    GameManager::level->TotalLevelsInCurrentMode = 0;
    PaintPattern();
    harness->Frames(100);  // the drawer hint is over
    TapCameraButton();
  }

  // Loads the scene again (after a played capture unloaded it) and opens the camera.
  void Reload() {
    Load();
    PaintPattern();
    TapCameraButton();
  }

  void PaintPattern() {
    const glm::ivec2 size = glm::ivec2(ui->_sceneBgImage->rectTransform().Size() + 0.5f);
    ui->_sceneBgImage->sprite = engine::Sprite::Create(Pattern(size.x, size.y));
  }

  void TapCameraButton() {
    camera = ui->_camera;
    ASSERT_NE(camera, nullptr);
    ASSERT_FALSE(camera->gameObject()->ActiveSelf());
    Tap(ui->_cameraButton);
    harness->Frames(1);
    ASSERT_TRUE(camera->gameObject()->ActiveInHierarchy());
  }

  void Tap(engine::Behaviour* b) { harness->Tap(Centre(b->gameObject())); }
  engine::GameObject* Frame() const { return camera->_captureImageLeftBottom->gameObject()->Parent(); }
  engine::GameObject* Area() const { return Frame()->Parent(); }

  // Taps the capture button and lets the capture routine end.
  void Capture() {
    Tap(camera->_captureButton);
    harness->Frames(3);
  }

  static bool Shown(engine::Button* button) { return button->gameObject()->ActiveInHierarchy(); }
  static bool Usable(engine::Button* button) { return Shown(button) && button->IsInteractable(); }

  void ExpectFraming() {
    EXPECT_FALSE(camera->_captureImage->gameObject()->ActiveSelf());
    EXPECT_FALSE(Shown(camera->_playJigsawBottomButtton));
    EXPECT_FALSE(Shown(camera->_retakeBottomButton));
    EXPECT_TRUE(Shown(camera->_playJigsawRightButton));
    EXPECT_FALSE(Usable(camera->_playJigsawRightButton));
    EXPECT_FALSE(Usable(camera->_retakeRightButton));
    EXPECT_TRUE(Usable(camera->_captureButton));
    EXPECT_EQ(camera->_captureButtonImage->sprite, camera->_enabledCaptureImaage);
  }

  void ExpectCaptured() {
    EXPECT_TRUE(camera->_captureImage->gameObject()->ActiveInHierarchy());
    EXPECT_TRUE(Usable(camera->_playJigsawBottomButtton));
    EXPECT_TRUE(Usable(camera->_retakeBottomButton));
    EXPECT_TRUE(Usable(camera->_playJigsawRightButton));
    EXPECT_TRUE(Usable(camera->_retakeRightButton));
    EXPECT_FALSE(Usable(camera->_captureButton));
    EXPECT_EQ(camera->_captureButtonImage->sprite, camera->_disabledCaptureImage);
  }

  // Pixels of `shot` (read at screen corner x0, y0) that differ from the pattern, on a grid
  // and along the edges, where the border and brackets are drawn.
  static int OffPattern(const engine::Texture& shot, int x0, int y0) {
    int wrong = 0;
    for (int y = 0; y < shot.Height(); y += 7)
      for (int x = 0; x < shot.Width(); x += 7)
        if (shot.GetPixel(x, y) != PatternAt(x0 + x, y0 + y)) ++wrong;
    for (int x = 0; x < shot.Width(); ++x)
      for (int y : {0, 3, shot.Height() - 4, shot.Height() - 1})
        if (shot.GetPixel(x, y) != PatternAt(x0 + x, y0 + y)) ++wrong;
    return wrong;
  }

  SceneBuilderCamera* camera = nullptr;
};

TEST_F(CameraTest, CapturedPictureIsTheSceneUnderTheFrameWithoutControlsOrFlash) {
  harness->Drag(Centre(Frame()), Centre(Frame()) + glm::vec2(-213.0f, 97.0f), 6);
  const glm::vec3 lb = camera->_captureImageLeftBottom->WorldPosition();
  const glm::vec3 rt = camera->_captureImageRightTop->WorldPosition();

  Tap(camera->_captureButton);  // press, frame, release (the capture runs in this frame), frame
  // The picture is read at the end of the release frame; the flash comes 0.05 s later.
  EXPECT_FALSE(camera->_flash->ActiveSelf());
  EXPECT_FALSE(camera->_cameraUIParent->ActiveSelf());
  harness->Frames(1);
  EXPECT_TRUE(camera->_cameraUIParent->ActiveSelf());  // back a frame after the picture
  EXPECT_TRUE(camera->_sideUI->ActiveSelf());
  harness->Frames(1);
  EXPECT_TRUE(camera->_flash->ActiveSelf());
  harness->Frames(static_cast<int>(SceneBuilderCamera::kFlashTime / kFrame) + 1);
  EXPECT_FALSE(camera->_flash->ActiveSelf());

  ASSERT_TRUE(camera->texture);
  const auto& shot = *camera->texture;
  ASSERT_EQ(shot.Width(), static_cast<int>(rt.x - lb.x));
  ASSERT_EQ(shot.Height(), static_cast<int>(rt.y - lb.y));
  EXPECT_EQ(shot.Width(), 650);  // one pixel per reference unit at 1920 x 1080
  EXPECT_EQ(OffPattern(shot, static_cast<int>(lb.x), static_cast<int>(lb.y)), 0);
  ExpectCaptured();
  // The preview shows the capture itself, where the frame is.
  ASSERT_TRUE(camera->_captureImage->sprite);
  EXPECT_EQ(camera->_captureImage->sprite->texture(), camera->texture);
  EXPECT_EQ(camera->_captureImage->sprite->pivot(), glm::vec2(0.5f, 0.5f));

  // Framed where the drawer and the editor's buttons are drawn without the camera, the picture
  // still holds the scene alone: the editor's controls are hidden while the camera is open.
  for (glm::vec2 push : {glm::vec2(-3000.0f, 3000.0f), glm::vec2(3000.0f, -3000.0f)}) {
    Tap(camera->_retakeRightButton);
    harness->Drag(Centre(Frame()), Centre(Frame()) + push, 5);
    Capture();
    const glm::vec3 corner = camera->_captureImageLeftBottom->WorldPosition();
    ASSERT_TRUE(camera->texture);
    EXPECT_EQ(OffPattern(*camera->texture, static_cast<int>(corner.x), static_cast<int>(corner.y)), 0) << push.x;
  }
}

struct ScreenShape {
  int width, height;
};

class CameraFrameArea : public CameraTest, public ::testing::WithParamInterface<ScreenShape> {
 protected:
  void SetUp() override { OpenCamera(GetParam().width, GetParam().height); }
};

// The frame moves on the background only (never over the bands beside it on 4:3 or 21:9), left
// of the side column; pushed against an edge it touches it.
TEST_P(CameraFrameArea, FrameStopsAtEveryEdgeOfTheBackground) {
  const auto area = Area()->Rect().WorldCorners();
  const auto background = ui->_sceneBgImage->rectTransform().WorldCorners();
  const auto side = camera->_sideUI->Rect().WorldCorners();
  EXPECT_GE(area[0].x, background[0].x - 0.01f);
  EXPECT_GE(area[0].y, background[0].y - 0.01f);
  EXPECT_LE(area[2].x, background[2].x + 0.01f);
  EXPECT_LE(area[2].y, background[2].y + 0.01f);
  EXPECT_LE(area[2].x, side[0].x);
  const glm::vec2 pushes[] = {{-3000, 0}, {3000, 0}, {0, -3000}, {0, 3000}, {-3000, 3000}, {3000, -3000}};
  for (glm::vec2 push : pushes) {
    const glm::vec2 from = Centre(Frame());
    harness->Drag(from, from + push, 5);
    const auto frame = Frame()->Rect().WorldCorners();
    const std::string at = std::to_string(push.x) + "," + std::to_string(push.y);
    EXPECT_GE(frame[0].x, area[0].x - 0.01f) << at;
    EXPECT_GE(frame[0].y, area[0].y - 0.01f) << at;
    EXPECT_LE(frame[2].x, area[2].x + 0.01f) << at;
    EXPECT_LE(frame[2].y, area[2].y + 0.01f) << at;
    if (push.x < 0) {
      EXPECT_NEAR(frame[0].x, area[0].x, 0.01f) << at;
    }
    if (push.x > 0) {
      EXPECT_NEAR(frame[2].x, area[2].x, 0.01f) << at;
    }
    if (push.y < 0) {
      EXPECT_NEAR(frame[0].y, area[0].y, 0.01f) << at;
    }
    if (push.y > 0) {
      EXPECT_NEAR(frame[2].y, area[2].y, 0.01f) << at;
    }
  }
  // Within the area it follows the finger, wherever on the frame the finger took it.
  Frame()->Rect().anchoredPosition = {0, 0};
  harness->Frames(1);
  const float unit = GetParam().height / 1080.0f;
  const glm::vec2 from = Centre(Frame()) + glm::vec2(150, -120) * unit;
  harness->Drag(from, from + glm::vec2(80, 60) * unit, 4);
  EXPECT_NEAR(Frame()->Rect().anchoredPosition.x, 80.0f, 0.05f);
  EXPECT_NEAR(Frame()->Rect().anchoredPosition.y, 60.0f, 0.05f);

  if (const char* dir = std::getenv("PB_SCREENSHOT_DIR"))
    harness->SaveScreenshot(std::string(dir) + "/camera_" + std::to_string(GetParam().width) + "x" +
                            std::to_string(GetParam().height) + ".png");
}

INSTANTIATE_TEST_SUITE_P(Shapes, CameraFrameArea,
                         ::testing::Values(ScreenShape{1920, 1080}, ScreenShape{1440, 1080}, ScreenShape{2520, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// A frame as large as its area has nowhere to go; one a little smaller moves only that little.
TEST(CameraMoverClamp, FrameKeepsInsideItsArea) {
  const glm::vec2 frame{650.0f, 600.0f};
  const struct {
    glm::vec2 area, target, expected;
  } cases[] = {
      {{650, 600}, {-400, 0}, {0, 0}},    {{650, 600}, {300, 250}, {0, 0}},   {{650, 600}, {0, -500}, {0, 0}},
      {{750, 600}, {-400, 30}, {-50, 0}}, {{750, 700}, {20, -30}, {20, -30}}, {{750, 700}, {80, 80}, {50, 50}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CameraMover::ClampInside(c.target, frame, c.area), c.expected) << c.area.x << " " << c.target.x;
}

// While the camera is open the editor's controls are hidden and the stickers take no taps;
// closed, the editor is as before.
TEST_F(CameraTest, OpenCameraHidesTheEditorAndKeepsTapsOffTheScene) {
  Tap(camera->_closeButton);
  harness->Frames(1);
  SceneBuilderItem* sticker = TapSlot(0);
  ASSERT_TRUE(sticker->SideButtonsShown());
  const glm::vec2 at = At(sticker);
  TapCameraButton();
  EXPECT_FALSE(sticker->SideButtonsShown());
  for (const engine::Behaviour* control : {static_cast<const engine::Behaviour*>(ui->_backButton),
                                           static_cast<const engine::Behaviour*>(ui->_cameraButton),
                                           static_cast<const engine::Behaviour*>(ui->_saveButton)})
    EXPECT_FALSE(control->gameObject()->ActiveInHierarchy()) << control->gameObject()->Name();
  EXPECT_FALSE(ui->_drawer->ActiveInHierarchy());
  harness->Tap(at);
  EXPECT_FALSE(sticker->SideButtonsShown());

  Tap(camera->_closeButton);
  harness->Frames(1);
  EXPECT_FALSE(camera->gameObject()->ActiveSelf());
  EXPECT_FALSE(camera->_raycastBlocker->ActiveSelf());
  EXPECT_TRUE(ui->_drawer->ActiveInHierarchy());
  EXPECT_TRUE(ui->_backButton->gameObject()->ActiveInHierarchy());
  EXPECT_TRUE(ui->_cameraButton->gameObject()->ActiveInHierarchy());
  EXPECT_TRUE(ui->_saveButton->gameObject()->ActiveInHierarchy());
  harness->Tap(At(sticker));
  EXPECT_TRUE(sticker->SideButtonsShown());
}

TEST_F(CameraTest, RetakeThenCloseThenOpenStartsFramingUntilANewCapture) {
  ExpectFraming();
  Capture();
  ExpectCaptured();
  auto first = camera->texture;
  Tap(camera->_retakeRightButton);
  ExpectFraming();
  EXPECT_EQ(camera->texture, first);  // kept until the next capture replaces it
  Tap(camera->_closeButton);
  EXPECT_FALSE(camera->gameObject()->ActiveSelf());
  TapCameraButton();
  ExpectFraming();
  // The play buttons do nothing now, although an older picture is kept.
  Tap(camera->_playJigsawRightButton);
  EXPECT_FALSE(camera->_confirmPlayPanel->gameObject()->ActiveSelf());

  Capture();
  ExpectCaptured();
  EXPECT_NE(camera->texture, first);
  Tap(camera->_playJigsawBottomButtton);
  EXPECT_TRUE(camera->_confirmPlayPanel->gameObject()->ActiveInHierarchy());
  EXPECT_EQ(camera->_confirmPlayPanel->displayTexture, camera->texture);
}

TEST_F(CameraTest, ClosedInCapturedStateOpensFramingAgain) {
  Capture();
  Tap(camera->_closeButton);
  TapCameraButton();
  ExpectFraming();
}

TEST_F(CameraTest, PlayWithoutACaptureDoesNothing) {
  ASSERT_FALSE(camera->texture);
  camera->PlayJigsaw_Clicked();
  Tap(camera->_playJigsawRightButton);
  EXPECT_FALSE(camera->_confirmPlayPanel->gameObject()->ActiveSelf());
  EXPECT_NE(harness->world().GetScene(PlayCapturedPanel::kBuilderScene), nullptr);
  // A panel with no picture does nothing on yes either.
  camera->_confirmPlayPanel->gameObject()->SetActive(true);
  harness->Frames(1);
  Tap(camera->_confirmPlayPanel->_yesButton);
  EXPECT_NE(harness->world().GetScene(PlayCapturedPanel::kBuilderScene), nullptr);
  EXPECT_EQ(GameManager::level->TotalLevelsInCurrentMode, 0);
}

TEST_F(CameraTest, NoClosesThePanelAndKeepsTheCapture) {
  Capture();
  Tap(camera->_playJigsawRightButton);
  ASSERT_TRUE(camera->_confirmPlayPanel->gameObject()->ActiveInHierarchy());
  EXPECT_EQ(camera->_confirmPlayPanel->_playText->text, GameManager::local->GetLocalizedValue("play") + "?");
  Tap(camera->_confirmPlayPanel->_noButton);
  EXPECT_FALSE(camera->_confirmPlayPanel->gameObject()->ActiveSelf());
  ExpectCaptured();
  EXPECT_EQ(GameManager::level->TotalLevelsInCurrentMode, 0);
}

struct StoredPicture {
  int count = 0;
  std::shared_ptr<engine::Texture> last;
};

StoredPicture Stored() {
  StoredPicture stored;
  const std::string folder = DownloadManager::ModeFolder(BUILDER);
  if (auto text = engine::Files::ReadText(folder + "0.txt")) stored.count = std::stoi(*text);
  if (stored.count > 0) stored.last = engine::ImageCodec::LoadFile(folder + std::to_string(stored.count) + ".png");
  return stored;
}

// Wherever the frame's size on screen, every played capture is stored and played at 650 x 600
// as the next level of the mode.
TEST_F(CameraTest, EachPlayedCaptureBecomesTheNextLevelAt650x600) {
  const glm::ivec2 screens[] = {{1024, 768}, {1680, 720}};  // 4:3 and 21:9, smaller than 1080 high
  for (glm::ivec2 screen : screens) {
    OpenCamera(screen.x, screen.y);
    LevelManager& levels = *GameManager::level;
    for (int n = 0; n < 2; ++n) {
      SCOPED_TRACE(std::to_string(screen.x) + " play " + std::to_string(n));
      levels.completionProgress.modesCompletion[BUILDER].isLocked[n] = true;
      Capture();
      ASSERT_TRUE(camera->texture);
      EXPECT_NE(camera->texture->Width(), 650);  // the frame is not 650 pixels on this screen
      Tap(camera->_playJigsawRightButton);
      Tap(camera->_confirmPlayPanel->_yesButton);
      harness->Frames(2);

      EXPECT_EQ(harness->world().GetScene(PlayCapturedPanel::kBuilderScene), nullptr);
      EXPECT_EQ(levels.CurrentLevel, n);
      EXPECT_EQ(levels.TotalLevelsInCurrentMode, n + 1);
      EXPECT_FALSE(levels.completionProgress.modesCompletion[BUILDER].isLocked[n]);
      ASSERT_TRUE(levels.CurrentSprite);
      EXPECT_EQ(levels.CurrentSprite->texture()->Width(), 650);
      EXPECT_EQ(levels.CurrentSprite->texture()->Height(), 600);
      const StoredPicture stored = Stored();
      EXPECT_EQ(stored.count, n + 1);
      ASSERT_TRUE(stored.last);
      EXPECT_EQ(stored.last->Width(), 650);
      EXPECT_EQ(stored.last->Height(), 600);
      // The image store has reloaded the folder, so the level grid lists the new picture.
      EXPECT_EQ(GameManager::download->texArrayLength, n + 1);
      Reload();
    }
  }
}

// A mode whose level arrays are full still plays the capture, but stores and counts nothing,
// so no earlier level is replaced.
TEST_F(CameraTest, CaptureBeyondTheLastLevelSlotIsPlayedButNotStored) {
  LevelManager& levels = *GameManager::level;
  levels.TotalLevelsInCurrentMode = ModeCompletionData::kLevelCount;
  Capture();
  Tap(camera->_playJigsawRightButton);
  engine::LogCapture log;
  Tap(camera->_confirmPlayPanel->_yesButton);
  harness->Frames(2);
  EXPECT_EQ(harness->world().GetScene(PlayCapturedPanel::kBuilderScene), nullptr);
  EXPECT_EQ(levels.TotalLevelsInCurrentMode, ModeCompletionData::kLevelCount);
  EXPECT_EQ(levels.CurrentLevel, ModeCompletionData::kLevelCount);
  ASSERT_TRUE(levels.CurrentSprite);
  EXPECT_EQ(levels.CurrentSprite->texture()->Width(), 650);
  EXPECT_EQ(Stored().count, 0);
  EXPECT_TRUE(log.Contains("played without being stored"));
}

// The editor's save flashes the screen through the camera while the camera is hidden, after
// the picture is read. A second save during the flash hides it until its picture is read: no
// saved picture is ever washed white.
TEST_F(CameraTest, SaveFlashesAfterThePictureIsReadAndNeverIntoIt) {
  Tap(camera->_closeButton);
  harness->Frames(1);
  auto save = [&] {
    harness->Press(At(ui->_saveButton));
    harness->Frames(1);
    harness->Release(At(ui->_saveButton));
    harness->Frames(1);  // the picture is read at the end of this frame
  };
  const glm::vec3 bl = ui->_bottomLeftSceneBGRef->Rect().WorldPosition();
  save();
  EXPECT_FALSE(camera->_flash->ActiveSelf());
  harness->Frames(static_cast<int>(SceneBuilderCamera::kFlashDelay / kFrame) + 1);
  EXPECT_TRUE(camera->_flash->ActiveInHierarchy());
  ASSERT_TRUE(ui->screenShotTexture);
  EXPECT_EQ(OffPattern(*ui->screenShotTexture, static_cast<int>(bl.x), static_cast<int>(bl.y)), 0);
  auto first = ui->screenShotTexture;

  harness->Frames(static_cast<int>(SceneBuilderCamera::kFlashTime / kFrame) + 1);
  EXPECT_FALSE(camera->_flash->ActiveSelf());
  // Saved again the moment the save button is back, with its flash still to come, and again
  // while that flash is shown.
  for (int wait : {1, static_cast<int>(SceneBuilderCamera::kFlashDelay / kFrame) + 1}) {
    save();
    harness->Frames(wait);
    if (wait > 1) {
      ASSERT_TRUE(camera->_flash->ActiveSelf());
    }
    save();
    ASSERT_NE(ui->screenShotTexture, first);
    EXPECT_EQ(OffPattern(*ui->screenShotTexture, static_cast<int>(bl.x), static_cast<int>(bl.y)), 0) << wait;
    first = ui->screenShotTexture;
    harness->Frames(static_cast<int>((SceneBuilderCamera::kFlashDelay + SceneBuilderCamera::kFlashTime) / kFrame) + 2);
  }
}

}  // namespace
