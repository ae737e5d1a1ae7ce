// The builder scene as the game registers it: loaded over the level grid of the interface, its
// back button unloads it and makes the level grid current again.
#include <gtest/gtest.h>

#include <memory>

#include "app/InterfaceScene.h"
#include "app/Settings.h"
#include "builder/SceneBuilderManager.h"
#include "builder/SceneBuilderUI.h"
#include "core/AView.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/ViewManager.h"
#include "engine/app/Harness.h"
#include "engine/device/ScriptedDeviceServices.h"
#include "engine/io/Files.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "progress/LevelManager.h"

namespace {

TEST(InterfaceBuilder, SceneOpensOnTheChosenBackgroundAndBackReturnsToTheGrid) {
  // Starts without a save file, so progress stored by an earlier run can't change which view or
  // grid appears.
  engine::Files::Delete(DataManager::SaveFilePath());
  engine::ScriptedDeviceServices device;
  // Declared outside the inner block, so the scripted device outlives the harness and the
  // interface that run on it.
  engine::ScopedDeviceServices useDevice{device};
  {
    auto harness = std::make_unique<engine::Harness>(1920, 1080, 0.1f);
    ASSERT_TRUE(harness->IsReady());
    app::Settings settings = app::Settings::Load();
    settings.Set("contentServerBaseUrl", "");
    auto ui = std::make_unique<app::Interface>(harness->world(), settings, glm::ivec2{1920, 1080});
    harness->Frames(10);
    // The mode is set before the level view loads, so the grid already opens in builder mode.
    GameManager::level->CurrentMode = BUILDER;
    GameManager::view->LoadView(LEVEL);
    harness->Frames(20);
    ASSERT_EQ(GameManager::view->CurrentView()->View(), LEVEL);

    // Both choices must be in place before the scene loads, because the editor sets itself up from
    // them.
    GameManager::builder->BackgroundIndex = 3;
    GameManager::builder->IsSavedBackGroundGame = false;
    harness->world().LoadSceneAdditive(SceneBuilderUI::kSceneName);
    harness->Frames(3);
    engine::Scene* scene = harness->world().GetScene(SceneBuilderUI::kSceneName);
    ASSERT_NE(scene, nullptr);
    auto* editor = scene->Root().GetComponentInChildren<SceneBuilderUI>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->_sceneBgImage->sprite, GameManager::builder->GetCurrentSceneBackGround());
    // Index 3 needs at least four entries, so this stops the test before the lookup below.
    ASSERT_GT(editor->_sceneSprites.size(), 3u);
    EXPECT_EQ(editor->_categoryItems[0].displayIcon->sprite,
              editor->_sceneSprites[3].categorySprites[0].categoryIcon.GetSprite());

    // The position is read before the tap; once the scene unloads, `editor` dangles and must not
    // be used.
    const auto back = editor->_backButton->rectTransform().WorldPosition();
    harness->Tap({back.x, back.y});
    harness->Frames(20);
    EXPECT_EQ(harness->world().GetScene(SceneBuilderUI::kSceneName), nullptr);
    ASSERT_NE(GameManager::view->CurrentView(), nullptr);
    EXPECT_EQ(GameManager::view->CurrentView()->View(), LEVEL);
    // The interface was built on the harness's world, so it goes first.
    ui.reset();
  }
  engine::Files::Delete(DataManager::SaveFilePath());
}

}  // namespace
