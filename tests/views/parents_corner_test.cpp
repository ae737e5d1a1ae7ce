// The parents' corner in the real interface scene, with the pointer and the back key: the gate
// in front of it, deleting one photo (the store renumbers, the progress and the grid's pictures
// follow), deleting every saved scene (the chooser reloads), the refusal of an empty delete-all,
// the reset asked twice, the statement of what the device keeps; and the card at 4:3, 16:9 and
// 21:9 in every language. With PB_SCREENSHOT_DIR set, the corner is saved there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/BackKey.h"
#include "app/InterfaceScene.h"
#include "app/Settings.h"
#include "builder/SceneLayout.h"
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
#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "family/GrownUpPopup.h"
#include "progress/LevelManager.h"
#include "ui_walk.h"
#include "views/ParentsCornerView.h"
#include "views/SettingsView.h"

namespace {

using testui::ForEachShown;

constexpr int kScenes = DownloadManager::kSceneSavedFolder;
const engine::Color32 kRed{220, 30, 30, 255}, kGreen{30, 200, 60, 255}, kBlue{30, 60, 220, 255};

glm::vec2 Centre(engine::GameObject* object) {
  auto c = object->Rect().WorldCorners();
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

void ClearStore() {
  engine::Files::Delete(DataManager::SaveFilePath());
  engine::Files::Delete(DataManager::LastGoodSavePath());
  for (int folder : ParentsCornerView::kTabFolders) engine::Files::Delete(DownloadManager::ModeFolder(folder));
}

class Corner {
 public:
  explicit Corner(glm::ivec2 size = {1920, 1080}) : harness(size.x, size.y, 0.1f) {
    ClearStore();
    engine::DeviceServices::SetCurrent(&device);
    app::Settings settings = app::Settings::Load();
    settings.Set("contentServerBaseUrl", "");
    ui = std::make_unique<app::Interface>(harness.world(), settings, size);
    harness.Frames(2);
    GameManager::data->gameData.showWelcome = false;
    GameManager::data->gameData.language = english;
    GameManager::local->LoadLocalizedText(GetLanguageFileName(english));
  }
  ~Corner() {
    ui.reset();
    engine::DeviceServices::SetCurrent(nullptr);
    ClearStore();
  }
  // `count` pictures in `folder`, picture n of colour colours[n - 1].
  void Store(int folder, std::initializer_list<engine::Color32> colours) {
    int n = 0;
    for (engine::Color32 colour : colours) {
      auto picture = engine::Texture::Create(65, 60);
      picture->Fill(colour);
      GameManager::download->SaveCapturedTexture(picture, folder);
      ++n;
    }
  }
  void Tap(engine::GameObject* object) {
    harness.Tap(Centre(object));
    harness.Frames(3);
  }
  void Tap(engine::Button* button) { Tap(button->gameObject()); }
  AView* Current() const { return GameManager::view->CurrentView(); }
  // The menu, then the settings pop-up and its corner button: the gate asks.
  void AskForCorner() {
    GameManager::view->LoadView(MODE);
    harness.Frames(10);
    GameManager::view->LoadView(SETTINGS);
    harness.Frames(5);
    settings = dynamic_cast<SettingsView*>(Current());
    ASSERT_NE(settings, nullptr);
    Tap(settings->_parentsCornerButton);
  }
  // Types `digits` on the gate's number pad.
  void Type(const std::vector<std::int32_t>& digits) {
    for (std::int32_t d : digits) Tap(GameManager::Instance->grownUpPanel->Find("Digit" + std::to_string(d)));
  }
  ParentsCornerView* OpenCorner() {
    AskForCorner();
    Type(GrownUpPopup::instance->selectedIndex);
    harness.Frames(5);
    return dynamic_cast<ParentsCornerView*>(Current());
  }
  static engine::Color32 Shown(const ParentsCornerView& corner, int slot) {
    const auto& t = corner._thumbnails[static_cast<std::size_t>(slot)];
    if (!t.root->ActiveSelf() || !t.picture->texture) return {0, 0, 0, 0};
    return t.picture->texture->GetPixel(5, 5);
  }
  static engine::Color32 OnDisk(int folder, int number) {
    engine::Color32 colour{0, 0, 0, 0};
    GameManager::download->GetImageFromDisk(number, folder, [&](auto t) { colour = t->GetPixel(5, 5); }, {});
    return colour;
  }
  static std::vector<bool>::reference Completed(EMode mode, int level) {
    return GameManager::level->completionProgress.modesCompletion[mode].levelCompleted[static_cast<std::size_t>(level)];
  }

  engine::ScriptedDeviceServices device;
  engine::Harness harness;
  engine::ScopedLogEcho quietLog;  // the interface starts, plays and ends quiet
  std::unique_ptr<app::Interface> ui;
  SettingsView* settings = nullptr;
};

TEST(ParentsCornerTest, TheGateStandsInFrontOfTheCorner) {
  Corner corner;
  corner.AskForCorner();
  ASSERT_TRUE(GrownUpPopup::IsShown());
  EXPECT_EQ(corner.Current(), corner.settings);

  // A wrong answer (the first digit off by one) keeps the corner shut; the gate asks again.
  std::vector<std::int32_t> wrong = GrownUpPopup::instance->selectedIndex;
  wrong[0] = (wrong[0] + 1) % 10;
  corner.Type(wrong);
  corner.harness.Frames(8);
  EXPECT_TRUE(GrownUpPopup::IsShown());
  EXPECT_EQ(corner.Current(), corner.settings);

  // Closed, it opens nothing.
  corner.Tap(GameManager::Instance->grownUpPanel->Find("Close"));
  EXPECT_FALSE(GrownUpPopup::IsShown());
  EXPECT_EQ(corner.Current(), corner.settings);

  // The right answer opens the corner over the settings.
  corner.Tap(corner.settings->_parentsCornerButton);
  corner.Type(GrownUpPopup::instance->selectedIndex);
  corner.harness.Frames(5);
  auto* view = dynamic_cast<ParentsCornerView*>(corner.Current());
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(GrownUpPopup::IsShown());

  // The back key closes it, back to the settings.
  corner.harness.app().NotifyBack();
  corner.harness.Frames(3);
  EXPECT_EQ(corner.Current(), corner.settings);
}

TEST(ParentsCornerTest, DeletingOnePhotoRenumbersTheStoreTheProgressAndTheGridPictures) {
  Corner corner;
  corner.Store(PHOTOS, {kRed, kGreen, kBlue});
  corner.Completed(PHOTOS, 2) = true;  // the blue photo was solved
  // The grid showed the photos last: their pictures are in the grid's array.
  GameManager::level->CurrentMode = PHOTOS;
  GameManager::download->DownloadImagesOfFolder(PHOTOS);
  corner.harness.Frames(3);
  ASSERT_EQ(GameManager::download->texArrayLength, 3);

  ParentsCornerView* view = corner.OpenCorner();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->tab, 0);
  EXPECT_EQ(Corner::Shown(*view, 0), kRed);
  EXPECT_EQ(Corner::Shown(*view, 1), kGreen);
  EXPECT_EQ(Corner::Shown(*view, 2), kBlue);
  EXPECT_FALSE(view->_thumbnails[3].root->ActiveSelf());
  EXPECT_NE(view->_storedText->text.find("photos: 3, built puzzles: 0, saved scenes: 0"), std::string::npos)
      << view->_storedText->text;

  // The green one: asked first; "no" keeps it.
  corner.Tap(view->_thumbnails[1].deleteButton);
  ASSERT_TRUE(view->_questionPanel->ActiveSelf());
  EXPECT_EQ(view->_questionText->text, "Delete?");
  corner.Tap(view->_noButton);
  EXPECT_FALSE(view->_questionPanel->ActiveSelf());
  EXPECT_EQ(ParentsCornerView::StoredCount(PHOTOS), 3);

  const std::uintmax_t before = engine::Files::FolderSize(engine::Files::DataFolder());
  corner.Tap(view->_thumbnails[1].deleteButton);
  corner.Tap(view->_yesButton);
  EXPECT_FALSE(view->_questionPanel->ActiveSelf());
  EXPECT_EQ(ParentsCornerView::StoredCount(PHOTOS), 2);
  EXPECT_EQ(Corner::OnDisk(PHOTOS, 1), kRed);
  EXPECT_EQ(Corner::OnDisk(PHOTOS, 2), kBlue);
  EXPECT_FALSE(engine::Files::Exists(DownloadManager::ModeFolder(PHOTOS) + "3.png"));
  EXPECT_LT(engine::Files::FolderSize(engine::Files::DataFolder()), before);
  // The tick went along with the blue photo, now level 2; the grid's array closed the gap.
  EXPECT_TRUE(corner.Completed(PHOTOS, 1));
  EXPECT_FALSE(corner.Completed(PHOTOS, 2));
  EXPECT_EQ(GameManager::download->texArrayLength, 2);
  EXPECT_EQ(GameManager::download->texArray[1]->GetPixel(5, 5), kBlue);
  EXPECT_EQ(Corner::Shown(*view, 1), kBlue);
  EXPECT_FALSE(view->_thumbnails[2].root->ActiveSelf());
  EXPECT_NE(view->_storedText->text.find("photos: 2,"), std::string::npos) << view->_storedText->text;
}

TEST(ParentsCornerTest, DeleteAllEmptiesTheOpenTabOnlyAndAnEmptyTabRefuses) {
  Corner corner;
  corner.Store(PHOTOS, {kRed});
  corner.Store(kScenes, {kGreen, kBlue, kRed, kGreen, kBlue});  // two pages of scenes
  GameManager::download->allFetechedSceneSaved = true;          // the chooser has them
  ParentsCornerView* view = corner.OpenCorner();
  ASSERT_NE(view, nullptr);

  corner.Tap(view->_tabs[2].button);
  EXPECT_EQ(view->tab, 2);
  EXPECT_EQ(view->_tabs[2].image->sprite, view->_tabSelected);
  EXPECT_EQ(view->_tabs[0].image->sprite, view->_tabNotSelected);
  EXPECT_EQ(Corner::Shown(*view, 0), kGreen);
  EXPECT_FALSE(view->_previousButton->gameObject()->ActiveSelf());
  ASSERT_TRUE(view->_nextButton->gameObject()->ActiveSelf());
  corner.Tap(view->_nextButton);
  EXPECT_EQ(Corner::Shown(*view, 0), kBlue);  // scene 5
  EXPECT_FALSE(view->_thumbnails[1].root->ActiveSelf());
  EXPECT_FALSE(view->_nextButton->gameObject()->ActiveSelf());

  corner.Tap(view->_deleteAllButton);
  EXPECT_EQ(view->_questionText->text, "Delete all of these?");
  corner.Tap(view->_yesButton);
  EXPECT_EQ(ParentsCornerView::StoredCount(kScenes), 0);
  EXPECT_TRUE(engine::Files::ListFolder(DownloadManager::ModeFolder(kScenes)).size() <= 1);  // the count file
  EXPECT_FALSE(GameManager::download->allFetechedSceneSaved);
  EXPECT_EQ(ParentsCornerView::StoredCount(PHOTOS), 1) << "the other tabs keep theirs";
  EXPECT_EQ(view->page, 0);
  EXPECT_TRUE(view->_emptySign->ActiveSelf());
  EXPECT_EQ(view->_emptyIcon->sprite, view->_tabs[2].icon);
  for (const auto& slot : view->_thumbnails) EXPECT_FALSE(slot.root->ActiveSelf());

  // Nothing left to delete: the refusal sign, and no question.
  corner.Tap(view->_deleteAllButton);
  EXPECT_TRUE(view->_deleteAllRefusal->IsShowing());
  EXPECT_FALSE(view->_questionPanel->ActiveSelf());
}

// A saved scene's stickers (kept to make differences of it) go with it; a scene saved twice
// unchanged shares them and keeps them until its last copy goes; the later scenes, renumbered,
// still find theirs.
TEST(ParentsCornerTest, DeletingASavedSceneTakesItsStickersWithIt) {
  Corner corner;
  corner.Store(kScenes, {kRed, kGreen, kRed, kBlue});
  auto layoutOf = [](int number) {
    std::optional<SceneLayout> layout;
    GameManager::download->GetImageFromDisk(number, kScenes, [&](auto t) { layout = SceneLayout::Load(*t); }, {});
    return layout;
  };
  for (int number = 1; number <= 4; ++number) {
    GameManager::download->GetImageFromDisk(number, kScenes, [&](auto t) { SceneLayout{number, {}}.Save(*t); }, {});
  }
  const auto layouts = [] {
    return engine::Files::ListFolder(engine::Files::DataFolder() / SceneLayout::kFolderName).size();
  };
  ASSERT_EQ(layouts(), 3u) << "the two red scenes share one";
  ParentsCornerView* view = corner.OpenCorner();
  ASSERT_NE(view, nullptr);
  corner.Tap(view->_tabs[2].button);

  auto deleteSlot = [&](int slot) {
    corner.Tap(view->_thumbnails[static_cast<std::size_t>(slot)].deleteButton);
    corner.Tap(view->_yesButton);
  };
  deleteSlot(0);  // the first red: its copy, now scene 2, keeps the stickers
  EXPECT_EQ(ParentsCornerView::StoredCount(kScenes), 3);
  EXPECT_EQ(layouts(), 3u);
  ASSERT_TRUE(layoutOf(2));
  deleteSlot(1);  // the last red: its stickers go
  EXPECT_EQ(layouts(), 2u);
  ASSERT_EQ(Corner::OnDisk(kScenes, 2), kBlue);
  ASSERT_TRUE(layoutOf(1));
  EXPECT_EQ(layoutOf(1)->background, 2) << "green keeps its own";
  ASSERT_TRUE(layoutOf(2));
  EXPECT_EQ(layoutOf(2)->background, 4) << "blue, moved down to 2, keeps its own";

  corner.Tap(view->_deleteAllButton);
  corner.Tap(view->_yesButton);
  EXPECT_EQ(ParentsCornerView::StoredCount(kScenes), 0);
  EXPECT_EQ(layouts(), 0u);
}

TEST(ParentsCornerTest, TheResetIsAskedTwiceAndLeavesAFirstStart) {
  Corner corner;
  GameData& data = GameManager::data->gameData;
  data.coins = 57;
  corner.Completed(ANIMALS, 3) = true;
  GameManager::level->completionProgress.modesCompletion[ANIMALS].isLocked[4] = false;
  data.sceneBackGroundLocked = std::vector<bool>(DataManager::kSceneBackgroundCount, false);
  ParentsCornerView* view = corner.OpenCorner();
  ASSERT_NE(view, nullptr);

  // "No" at either question changes nothing.
  corner.Tap(view->_resetButton);
  EXPECT_EQ(view->_questionText->text, "Reset all progress and coins?");
  corner.Tap(view->_yesButton);
  ASSERT_TRUE(view->_questionPanel->ActiveSelf());
  EXPECT_EQ(view->_questionText->text, "Are you sure? This cannot be undone.");
  EXPECT_EQ(data.coins, 57);
  corner.Tap(view->_noButton);
  EXPECT_EQ(data.coins, 57);
  EXPECT_TRUE(corner.Completed(ANIMALS, 3));
  // The back key says no to an open question, and only then closes the corner.
  corner.Tap(view->_resetButton);
  corner.harness.app().NotifyBack();
  corner.harness.Frames(2);
  EXPECT_FALSE(view->_questionPanel->ActiveSelf());
  EXPECT_EQ(corner.Current(), view);
  EXPECT_EQ(data.coins, 57);

  corner.Tap(view->_resetButton);
  corner.Tap(view->_yesButton);
  corner.Tap(view->_yesButton);
  EXPECT_FALSE(view->_questionPanel->ActiveSelf());
  EXPECT_EQ(data.coins, 10);
  EXPECT_FALSE(corner.Completed(ANIMALS, 3));
  EXPECT_TRUE(GameManager::level->completionProgress.modesCompletion[ANIMALS].isLocked[4]);
  ASSERT_TRUE(data.sceneBackGroundLocked);
  EXPECT_FALSE((*data.sceneBackGroundLocked)[0]);
  EXPECT_TRUE((*data.sceneBackGroundLocked)[1]);
  // Written at once: the file read back holds the reset.
  data.coins = 99;
  GameManager::data->Load();
  EXPECT_EQ(data.coins, 10);
}

TEST(ParentsCornerTest, TheCardFitsEveryScreenAndEveryLanguage) {
  for (const testui::ScreenSize size : testui::kLayoutSizes) {
    SCOPED_TRACE(size.name);
    Corner corner({size.width, size.height});
    corner.Store(PHOTOS, {kRed, kGreen, kBlue, kRed, kGreen});  // two pages: the arrows show
    ParentsCornerView* view = corner.OpenCorner();
    ASSERT_NE(view, nullptr);
    corner.harness.Frames(5);  // the card's entry
    const float scale = engine::Canvas::ScaleFactor({size.width, size.height}, {1920, 1080},
                                                    GameManager::ScreenBlend(size.width, size.height));
    for (int language = 0; language < LanguageCount; ++language) {
      GameManager::data->gameData.language = language;
      GameManager::local->LoadLocalizedText(GetLanguageFileName(language));
      view->OnViewLoad();
      for (engine::Text* text :
           {view->_titleText, view->_deleteAllText, view->_resetText, view->_storedText, view->_privateText,
            view->_tabs[0].label, view->_tabs[1].label, view->_tabs[2].label}) {
        const glm::vec2 box = text->gameObject()->Rect().Size(), needed = text->PreferredSize();
        EXPECT_GT(needed.x, 0.0f) << text->text;
        EXPECT_LE(needed.x, box.x + 0.5f) << GetLanguageFileName(language) << ": " << text->text;
        EXPECT_LE(needed.y, box.y + 0.5f) << GetLanguageFileName(language) << ": " << text->text;
        EXPECT_EQ(text->text.find('{'), std::string::npos) << text->text;
      }
      corner.harness.Frames(1);
      ForEachShown(view->gameObject(), [&](engine::GameObject* object) {
        auto c = object->Rect().WorldCorners();
        EXPECT_GE(c[0].x, 0.0f) << object->Name();
        EXPECT_GE(c[0].y, 0.0f) << object->Name();
        EXPECT_LE(c[2].x, size.width) << object->Name();
        EXPECT_LE(c[2].y, size.height) << object->Name();
        if (object->GetComponent<engine::Button>()) {
          EXPECT_GE(std::min(c[2].x - c[0].x, c[2].y - c[0].y) / scale, 90.0f) << object->Name();
        }
      });
      if (const char* dir = std::getenv("PB_SCREENSHOT_DIR");
          dir && (language == english || language == russian || language == vietnamese)) {
        EXPECT_TRUE(corner.harness.SaveScreenshot(std::string(dir) + "/corner_" + std::string(LanguageNames[language]) +
                                                  "_" + size.name + ".png"));
      }
    }
  }
}

}  // namespace
