// The scene camera on a headless screen, driven with the pointer: a test scene "SceneBuilder"
// holds a patterned picture over the whole screen and the camera's real layout on top.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/layouts/BuilderCameraLayout.h"
#include "builder/CameraMover.h"
#include "builder/PlayCapturedPanel.h"
#include "builder/SceneBuilderCamera.h"
#include "content/DownloadManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/hub_fixture.h"
#include "engine/app/Harness.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/EMode.h"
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

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(1920, 1080); }
  void TearDown() override { Close(); }

  void Close() {
    harness.reset();
    engine::Files::Delete(DataManager::SaveFilePath());
    engine::Files::Delete(DownloadManager::StoreRoot());
  }

  // A fresh screen of the given size with the hub, then the builder scene loaded over it.
  void Open(int width, int height, app::CameraAreaMargins margins = {}) {
    Close();
    harness = std::make_unique<engine::Harness>(width, height, kFrame);
    ASSERT_TRUE(harness->IsReady());
    testhub::BuildHub(harness->world());
    GameManager::level->CurrentMode = BUILDER;
    GameManager::level->TotalLevelsInCurrentMode = 0;
    const float blend = GameManager::ScreenBlend(width, height);
    harness->world().RegisterScene(PlayCapturedPanel::kBuilderScene, [this, width, height, blend,
                                                                       margins](engine::Scene& scene) {
      engine::GameObject& root = scene.Root();
      auto* canvas = root.AddComponent<engine::Canvas>();
      canvas->matchWidthOrHeight = blend;
      engine::GameObject* picture = app::UiKit::Stretch(root, "Scene");
      picture->AddComponent<engine::RawImage>()->texture = Pattern(width, height);
      sceneTaps = 0;
      picture->AddComponent<engine::Button>()->onClick.AddListener([this] { ++sceneTaps; });
      camera = app::BuildSceneBuilderCamera(root, kit, margins);
    });
    Reload();
  }

  void Reload() {
    harness->world().LoadSceneAdditive(PlayCapturedPanel::kBuilderScene);
    harness->Frames(2);
    ASSERT_NE(harness->world().GetScene(PlayCapturedPanel::kBuilderScene), nullptr);
    ShowCamera();
  }

  void ShowCamera() {
    camera->gameObject()->SetActive(true);
    harness->Frames(1);
  }

  void Tap(engine::Button* button) { harness->Tap(Centre(button->gameObject())); }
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

  std::unique_ptr<engine::Harness> harness;
  app::UiKit kit;
  SceneBuilderCamera* camera = nullptr;
  int sceneTaps = 0;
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
  const int x0 = static_cast<int>(lb.x), y0 = static_cast<int>(lb.y);
  int wrong = 0;
  for (int y = 0; y < shot.Height(); y += 7)
    for (int x = 0; x < shot.Width(); x += 7)
      if (shot.GetPixel(x, y) != PatternAt(x0 + x, y0 + y)) ++wrong;
  for (int x = 0; x < shot.Width(); ++x)  // the edges, where the border and brackets are drawn
    for (int y : {0, 3, shot.Height() - 4, shot.Height() - 1})
      if (shot.GetPixel(x, y) != PatternAt(x0 + x, y0 + y)) ++wrong;
  EXPECT_EQ(wrong, 0);

  ExpectCaptured();
  // The preview shows the capture itself, where the frame is.
  ASSERT_TRUE(camera->_captureImage->sprite);
  EXPECT_EQ(camera->_captureImage->sprite->texture(), camera->texture);
  EXPECT_EQ(camera->_captureImage->sprite->pivot(), glm::vec2(0.5f, 0.5f));
}

TEST_F(CameraTest, FrameStopsAtEveryEdgeOfItsArea) {
  const auto area = Area()->Rect().WorldCorners();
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
    // Pushed against the edge, it touches it.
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
  const glm::vec2 from = Centre(Frame()) + glm::vec2(150, -120);
  harness->Drag(from, from + glm::vec2(80, 60), 4);
  EXPECT_NEAR(Frame()->Rect().anchoredPosition.x, 80.0f, 0.01f);
  EXPECT_NEAR(Frame()->Rect().anchoredPosition.y, 60.0f, 0.01f);
}

TEST_F(CameraTest, FrameAsLargeAsItsAreaCannotMove) {
  // At 1920 x 1080 one reference unit is one pixel: these margins leave exactly the frame's size.
  Open(1920, 1080, {.left = 600, .right = 670, .bottom = 240, .top = 240});
  ASSERT_EQ(Area()->Rect().Size(), Frame()->Rect().Size());
  const glm::vec2 start = Frame()->Rect().anchoredPosition;
  for (glm::vec2 push : {glm::vec2(-400, 0), glm::vec2(300, 250), glm::vec2(0, -500)}) {
    harness->Drag(Centre(Frame()), Centre(Frame()) + push, 4);
    EXPECT_EQ(Frame()->Rect().anchoredPosition, start);
  }
}

TEST_F(CameraTest, OpenCameraKeepsTapsOffTheSceneBehindIt) {
  harness->Tap({40, 40});  // outside the frame and the side column
  EXPECT_EQ(sceneTaps, 0);
  Tap(camera->_closeButton);
  EXPECT_FALSE(camera->gameObject()->ActiveSelf());
  EXPECT_FALSE(camera->_raycastBlocker->ActiveSelf());
  harness->Tap({40, 40});
  EXPECT_EQ(sceneTaps, 1);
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
  ShowCamera();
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
  ShowCamera();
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
  const glm::ivec2 screens[] = {{1440, 1080}, {2520, 1080}};
  for (glm::ivec2 screen : screens) {
    Open(screen.x, screen.y);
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

// The editor's save flashes the screen through the camera while the camera is hidden.
TEST_F(CameraTest, FlashRunsWhileTheCameraIsHidden) {
  Tap(camera->_closeButton);
  camera->StartCameraFlash();
  harness->Frames(1);
  EXPECT_FALSE(camera->_flash->ActiveSelf());
  harness->Frames(static_cast<int>(SceneBuilderCamera::kFlashDelay / kFrame) + 1);
  EXPECT_TRUE(camera->_flash->ActiveInHierarchy());
  harness->Frames(static_cast<int>(SceneBuilderCamera::kFlashTime / kFrame) + 1);
  EXPECT_FALSE(camera->_flash->ActiveSelf());
}

}  // namespace
