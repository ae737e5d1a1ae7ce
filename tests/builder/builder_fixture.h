#pragma once
// The "SceneBuilder" scene as the game loads it: a hub of its own, the real catalogue, sprites
// and layout, on a headless screen of a chosen size.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/BuilderScene.h"
#include "app/Catalogues.h"
#include "builder/SceneBuilderCamera.h"
#include "builder/SceneBuilderItem.h"
#include "builder/SceneBuilderItemRotate.h"
#include "builder/SceneBuilderItemScale.h"
#include "builder/SceneBuilderManager.h"
#include "builder/SceneBuilderUI.h"
#include "content/DownloadManager.h"
#include "core/DataManager.h"
#include "core/hub_fixture.h"
#include "engine/app/Harness.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace buildertest {

class BuilderScene : public ::testing::Test {
 protected:
  void TearDown() override {
    harness.reset();
    engine::Files::Delete(DataManager::SaveFilePath());
    engine::Files::Delete(DownloadManager::StoreRoot());
  }

  // Starts a headless screen with a hub; `configure` sets the builder's choices before the load.
  void Start(int width = 1920, int height = 1080) {
    harness.reset();  // one application at a time
    engine::Files::Delete(DataManager::SaveFilePath());
    engine::Files::Delete(DownloadManager::StoreRoot());
    harness = std::make_unique<engine::Harness>(width, height, frameTime);
    ASSERT_TRUE(harness->IsReady());
    app::BuilderCatalogue catalogue = app::BuilderCatalogue::LoadAsset();
    ASSERT_FALSE(catalogue.backgrounds.empty());
    testhub::BuildHub(harness->world(), [&](engine::GameObject& hub) {
      hub.GetComponent<SceneBuilderManager>()->_bgSprites = catalogue.backgrounds;
    });
    scenes = catalogue.scenes;
    app::RegisterBuilderScene(harness->world(), {.scenes = scenes});
  }

  // Loads the scene and runs `frames` frames; `ui` is the editor.
  void Load(int frames = 2) {
    harness->world().LoadSceneAdditive(SceneBuilderUI::kSceneName);
    harness->Frames(frames);
    engine::Scene* scene = harness->world().GetScene(SceneBuilderUI::kSceneName);
    ASSERT_NE(scene, nullptr);
    ui = scene->Root().GetComponentInChildren<SceneBuilderUI>();
    ASSERT_NE(ui, nullptr);
  }

  void Open(int background, int width = 1920, int height = 1080) {
    Start(width, height);
    GameManager::builder->BackgroundIndex = background;
    GameManager::builder->IsSavedBackGroundGame = false;
    Load();
  }

  // Centre of an object on screen.
  static glm::vec2 At(const engine::Behaviour* b) { return glm::vec2(b->rectTransform().WorldPosition()); }
  static glm::vec2 At(const engine::GameObject* o) { return glm::vec2(o->Rect().WorldPosition()); }

  // Taps slot `index` and returns the sticker it made.
  SceneBuilderItem* TapSlot(int index) {
    const std::size_t before = ui->AllSceneItems.size();
    harness->Tap(At(ui->_subcategoryItems[static_cast<std::size_t>(index)].button));
    harness->Frames(3);  // the pop-in ends
    EXPECT_EQ(ui->AllSceneItems.size(), before + 1);
    return ui->AllSceneItems.empty() ? nullptr : ui->AllSceneItems.back();
  }

  void TapCategory(int index) { harness->Tap(At(ui->_categoryItems[static_cast<std::size_t>(index)].button)); }

  // Opens the saved-scene setup on saved scene `index` of `saved` pictures of one colour each.
  void OpenSaved(int index, int saved) {
    Start();
    for (int k = 0; k < saved; ++k) {
      auto picture = engine::Texture::Create(32, 18);
      picture->Fill({static_cast<std::uint8_t>(20 * k), 120, 200, 255});
      GameManager::download->texSceneSaved[static_cast<std::size_t>(k)] = picture;
    }
    GameManager::download->texSceneSavedLength = saved;
    GameManager::builder->IsSavedBackGroundGame = true;
    GameManager::builder->SavedBGIndex = index;
    Load(1);
  }

  float frameTime = 0.1f;  // of the next Start
  std::unique_ptr<engine::Harness> harness;
  std::vector<SceneSprites> scenes;
  SceneBuilderUI* ui = nullptr;
};

}  // namespace buildertest
