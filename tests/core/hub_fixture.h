#pragma once
// A hub of its own for a test: the interface scene's hub object with every manager, built the
// way the interface builds it. The accessors of GameManager point into it until the world goes.
#include <memory>

#include "app/HubCalls.h"
#include "builder/SceneBuilderManager.h"
#include "content/DownloadManager.h"
#include "core/AnalyticsManager.h"
#include "core/AnimationManager.h"
#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/ViewManager.h"
#include "engine/io/Files.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "progress/DailyBonusManager.h"
#include "progress/LevelManager.h"

namespace testhub {

// Adds every manager (app::AddManagers) to a hidden hub object, lets `configure` set scene
// data on it, then shows it, which starts the hub.
template <typename Configure>
GameManager* BuildHub(engine::World& world, Configure&& configure) {
  engine::GameObject* hub = world.CreateScene("Interface").Root().CreateChild("GameManager");
  hub->SetActive(false);
  GameManager* game = app::AddManagers(*hub);
  configure(*hub);
  hub->SetActive(true);
  return game;
}

inline GameManager* BuildHub(engine::World& world) {
  return BuildHub(world, [](engine::GameObject&) {});
}

// Owns a world with a hub; on destruction the hub goes (the data manager saves as it goes) and
// the save file is removed, so the next test starts without one.
class ScopedHub {
 public:
  ScopedHub() : world(std::make_unique<engine::World>()) {
    engine::Files::Delete(DataManager::SaveFilePath());
    game = BuildHub(*world);
  }
  ~ScopedHub() {
    world.reset();
    engine::Files::Delete(DataManager::SaveFilePath());
  }
  engine::World& World() { return *world; }
  GameManager* game = nullptr;

 private:
  std::unique_ptr<engine::World> world;
};

}  // namespace testhub
