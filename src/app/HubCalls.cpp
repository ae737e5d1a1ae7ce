#include "app/HubCalls.h"

#include "builder/SceneBuilderManager.h"
#include "content/DownloadManager.h"
#include "core/AnalyticsManager.h"
#include "core/AnimationManager.h"
#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "core/LocalizationManager.h"
#include "core/ViewManager.h"
#include "family/AdInHouse.h"
#include "progress/DailyBonusManager.h"
#include "progress/LevelManager.h"

namespace app {

namespace {

void AddManagers(GameManager& hub) {
  hub.AddManager(GameManager::view, "ViewManager");
  hub.AddManager(GameManager::data, "DataManager");
  hub.AddManager(GameManager::aud, "AudioManager");
  hub.AddManager(GameManager::level, "LevelManager");
  hub.AddManager(GameManager::download, "DownloadManager");
  hub.AddManager(GameManager::local, "LocalizationManager");
  hub.AddManager(GameManager::anim, "AnimationManager");
  hub.AddManager(GameManager::daily, "DailyBonusManager");
  hub.AddManager(GameManager::builder, "SceneBuilderManager");
  hub.AddManager(GameManager::analytics, "AnalyticsManager");
}

}  // namespace

HubCalls GameHubCalls() {
  return HubCalls{
      .addManagers = &AddManagers,
      .readPromotion = [](AdInHouse& promotion) { promotion.ReadTextFile(); },
      .promotionCanvas = [](AdInHouse& promotion) { return promotion.inHouseCanvas; },
  };
}

}  // namespace app
