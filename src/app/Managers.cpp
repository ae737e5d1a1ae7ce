/*
 * Gives a hub object the managers it lacks, in a fixed order, and then the hub component itself.
 */
#include "app/Managers.h"

#include "builder/SceneBuilderManager.h"
#include "content/DownloadManager.h"
#include "core/AnalyticsManager.h"
#include "core/AnimationManager.h"
#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "engine/scene/GameObject.h"
#include "progress/DailyBonusManager.h"
#include "progress/LevelManager.h"
#include "views/ViewManager.h"

namespace app {
namespace {

// The comma fold runs left to right, so the order of the type arguments is the order of adding.
// Managers already present keep their data.
template <typename... Managers>
void AddMissing(engine::GameObject& hub) {
  ((hub.GetComponent<Managers>() ? void() : void(hub.AddComponent<Managers>())), ...);
}

}  // namespace

GameManager* AddManagers(engine::GameObject& hub) {
  AddMissing<ViewManager, DataManager, AudioManager, LevelManager, DownloadManager, LocalizationManager,
             AnimationManager, DailyBonusManager, SceneBuilderManager, AnalyticsManager>(hub);
  // A repeated call returns the same hub instead of adding a second.
  if (GameManager* existing = hub.GetComponent<GameManager>()) return existing;
  return hub.AddComponent<GameManager>();
}

}  // namespace app
