// The photo pop-up and the permission pop-up as laid out in the interface scene, from 4:3 to
// 21:9: the photos grid with no photo opens the photo pop-up by itself, every shown button is
// large enough for a small finger and on screen, the permission texts fit in every language,
// a camera tap without a camera shows the refusal sign on screen, and a real tap on the camera
// button stores the photo (a flat one: the photo check's sign shows first) and shows it in the
// grid. With
// PB_SCREENSHOT_DIR set, the pop-ups are saved there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/InterfaceScene.h"
#include "app/Settings.h"
#include "content/DownloadManager.h"
#include "core/DataManager.h"
#include "core/EMode.h"
#include "core/GameManager.h"
#include "core/LanguageFiles.h"
#include "core/LocalizationManager.h"
#include "core/RefusalSign.h"
#include "core/ViewManager.h"
#include "engine/app/Harness.h"
#include "engine/device/ScriptedDeviceServices.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "photo/GalleryCameraView.h"
#include "photo/PermissionView.h"
#include "photo/PhotoCheck.h"
#include "photo/PhotoCheckSign.h"
#include "progress/LevelManager.h"
#include "ui_walk.h"
#include "views/LevelUI.h"
#include "views/LevelView.h"

namespace {

using testui::ForEachShown;

glm::vec2 Centre(engine::GameObject* object) {
  auto c = object->Rect().WorldCorners();
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

void CheckTargets(engine::GameObject* root, testui::ScreenSize size) {
  const float scale = engine::Canvas::ScaleFactor({size.width, size.height}, {1920, 1080},
                                                  GameManager::ScreenBlend(size.width, size.height));
  int buttons = 0;
  ForEachShown(root, [&](engine::GameObject* object) {
    auto c = object->Rect().WorldCorners();
    // Everything of a pop-up lies on the screen, its buttons large enough for a small finger.
    EXPECT_GE(c[0].x, 0.0f) << object->Name();
    EXPECT_GE(c[0].y, 0.0f) << object->Name();
    EXPECT_LE(c[2].x, size.width) << object->Name();
    EXPECT_LE(c[2].y, size.height) << object->Name();
    if (!object->GetComponent<engine::Button>()) return;
    ++buttons;
    EXPECT_GE(std::min(c[2].x - c[0].x, c[2].y - c[0].y) / scale, 90.0f) << object->Name();
  });
  EXPECT_GT(buttons, 0) << root->Name();
}

void Shot(engine::Harness& harness, const std::string& name, testui::ScreenSize size) {
  if (const char* dir = std::getenv("PB_SCREENSHOT_DIR")) {
    EXPECT_TRUE(harness.SaveScreenshot(std::string(dir) + "/" + name + "_" + size.name + ".png"));
  }
}

TEST(PhotoLayoutsTest, PopUpsFitAndATapOnTheCameraAddsThePhotoToTheGrid) {
  for (const testui::ScreenSize size : testui::kLayoutSizes) {
    SCOPED_TRACE(size.name);
    engine::Files::Delete(DataManager::SaveFilePath());
    engine::Files::Delete(DownloadManager::ModeFolder(PHOTOS));
    engine::ScriptedDeviceServices device;
    engine::ScopedDeviceServices useDevice{device};
    {
      engine::Harness harness(size.width, size.height, 0.1f);
      engine::ScopedLogEcho quietLog;
      app::Interface ui(harness.world(), app::Settings::Load(), {size.width, size.height});
      harness.Frames(2);
      GameManager::level->CurrentMode = PHOTOS;
      GameManager::view->LoadView(LEVEL);
      harness.Frames(8 + 16);  // the slide, then the grid's wait for a first photo
      auto* photo = dynamic_cast<GalleryCameraView*>(GameManager::view->CurrentView());
      ASSERT_NE(photo, nullptr) << "the photos grid with no photo opens the photo pop-up";
      CheckTargets(photo->gameObject(), size);
      Shot(harness, "photo_popup", size);

      // The permission pop-up in every language: each text stays within its box.
      GameManager::view->LoadView(PERMISSION);
      auto* permission = dynamic_cast<PermissionView*>(GameManager::view->CurrentView());
      ASSERT_NE(permission, nullptr);
      // Text boxes are in reference units, so every language is checked on the first size.
      for (int language = 0; language < LanguageCount; ++language) {
        if (size.width != testui::kLayoutSizes[0].width && language != english && language != russian) continue;
        GameManager::local->LoadLocalizedText(GetLanguageFileName(language));
        permission->OnViewLoad();
        for (engine::Text* text : {permission->_accessDeniedText, permission->_pressPlayText,
                                   permission->_allowCameraText, permission->_allowStorageText}) {
          const glm::vec2 box = text->gameObject()->Rect().Size(), needed = text->PreferredSize();
          EXPECT_GT(needed.x, 0.0f) << text->text;
          EXPECT_LE(needed.x, box.x) << GetLanguageFileName(language) << ": " << text->text;
          EXPECT_LE(needed.y, box.y) << GetLanguageFileName(language) << ": " << text->text;
        }
        if (language == english || language == russian) {
          harness.Frames(1);
          CheckTargets(permission->gameObject(), size);
          Shot(harness, "permission_popup_" + std::string(LanguageNames[language]), size);
        }
      }
      harness.Tap(Centre(permission->_closeButton->gameObject()));
      ASSERT_EQ(GameManager::view->CurrentView(), photo);

      // A real tap on the camera of a device without one: the refusal sign, on screen.
      device.cameraPresent = false;
      harness.Tap(Centre(photo->_cameraButton->gameObject()));
      harness.Frames(6);  // the shake is over, the mark still up
      ASSERT_TRUE(photo->_cameraRefusal->IsShowing());
      EXPECT_EQ(GameManager::view->CurrentView(), photo);
      CheckTargets(photo->gameObject(), size);
      Shot(harness, "photo_refused", size);
      harness.Frames(7);
      EXPECT_FALSE(photo->_cameraRefusal->IsShowing());
      device.cameraPresent = true;

      // A real tap on the camera, with the permission given and a photo coming back.
      auto picture = engine::Texture::Create(80, 60);
      picture->Fill({250, 160, 30, 255});
      const std::string path = (engine::Files::DataFolder() / "photo-layout-test.png").string();
      ASSERT_TRUE(engine::ImageCodec::SavePng(*picture, path));
      device.granted = {engine::kCameraPermission};
      device.pictures = {path};
      // One flat orange: it is stored, the photo check's sign shows over the pop-up with the
      // few pieces it starts at, and the pop-up closes by itself.
      GameManager::data->gameData.difficulty = 5;
      harness.Tap(Centre(photo->_cameraButton->gameObject()));
      ASSERT_TRUE(photo->_photoCheckSign->IsShowing());
      EXPECT_EQ(photo->_photoCheckSign->Verdict(), PhotoVerdict::Flat);
      EXPECT_EQ(GameManager::data->gameData.difficulty, PhotoCheck::kPlainPhotoDifficulty);
      EXPECT_EQ(photo->_photoCheckSign->_pieces->sprite, photo->_photoCheckSign->_piecesSprites[1]);
      harness.Frames(8);
      CheckTargets(photo->gameObject(), size);
      Shot(harness, "photo_check", size);
      harness.Frames(static_cast<int>(PhotoCheckSign::kShowSeconds / 0.1f));
      EXPECT_FALSE(photo->gameObject()->ActiveSelf());
      harness.Frames(25);  // the grid refreshes about once a second
      auto* grid = dynamic_cast<LevelView*>(GameManager::view->CurrentView());
      ASSERT_NE(grid, nullptr);
      LevelUI* first = grid->_levelButtons[0];
      EXPECT_TRUE(first->gameObject()->ActiveSelf());
      ASSERT_TRUE(first->picture);
      EXPECT_EQ(first->picture->Width(), 650);
      // The button shows a small copy of the photo.
      ASSERT_TRUE(first->_icon->texture);
      EXPECT_LT(first->_icon->texture->Width(), 650);
      EXPECT_EQ(first->_icon->texture->GetPixel(10, 10), (engine::Color32{250, 160, 30, 255}));
      Shot(harness, "photo_grid", size);
      engine::Files::Delete(path);
    }
    engine::Files::Delete(DownloadManager::ModeFolder(PHOTOS));
  }
}

}  // namespace
