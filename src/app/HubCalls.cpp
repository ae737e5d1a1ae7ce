/*
 * Keeps one ordered list of the game's managers and walks it for two purposes: registering each
 * manager with a running hub, and putting the matching components on a hub object. Both walks
 * follow the same order, so a manager added to the list is created and registered at the same
 * place in it. The promotion's start and canvas travel beside the registration as plain callbacks.
 */
#include "app/HubCalls.h"

#include <type_traits>

#include "builder/SceneBuilderManager.h"
#include "content/DownloadManager.h"
#include "core/AnalyticsManager.h"
#include "core/AnimationManager.h"
#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "core/LocalizationManager.h"
#include "core/ViewManager.h"
#include "engine/scene/GameObject.h"
#include "family/AdInHouse.h"
#include "progress/DailyBonusManager.h"
#include "progress/LevelManager.h"

namespace app {

namespace {

// Every manager of the game, in start-up order: each(accessor, name) once for each.
template <typename Each>
void ForEachManager(Each&& each) {
  each(GameManager::view, "ViewManager");
  each(GameManager::data, "DataManager");
  each(GameManager::aud, "AudioManager");
  each(GameManager::level, "LevelManager");
  each(GameManager::download, "DownloadManager");
  each(GameManager::local, "LocalizationManager");
  each(GameManager::anim, "AnimationManager");
  each(GameManager::daily, "DailyBonusManager");
  each(GameManager::builder, "SceneBuilderManager");
  each(GameManager::analytics, "AnalyticsManager");
}

void RegisterManagers(GameManager& hub) {
  ForEachManager([&hub](auto& accessor, const char* name) { hub.AddManager(accessor, name); });
}

}  // namespace

GameManager* AddManagers(engine::GameObject& hub) {
  // The accessor serves only to name the manager's type: get() stands inside decltype and is not
  // run, so no manager has to exist yet.
  ForEachManager([&hub](auto& accessor, const char*) {
    using Manager = std::remove_pointer_t<decltype(accessor.get())>;
    if (!hub.GetComponent<Manager>()) hub.AddComponent<Manager>();
  });
  if (GameManager* existing = hub.GetComponent<GameManager>()) return existing;
  return hub.AddComponent<GameManager>();
}

HubCalls GameHubCalls() {
  return HubCalls{
      .addManagers = &RegisterManagers,
      .readPromotion = [](AdInHouse& promotion) { promotion.ReadTextFile(); },
      .promotionCanvas = [](AdInHouse& promotion) { return promotion.inHouseCanvas; },
  };
}

}  // namespace app
