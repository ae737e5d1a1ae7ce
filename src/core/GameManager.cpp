#include "core/GameManager.h"

#include <malloc.h>

#include <string>

#include "builder/SceneBuilderManager.h"
#include "content/DownloadManager.h"
#include "core/AnalyticsManager.h"
#include "core/AnimationManager.h"
#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "core/LocalizationManager.h"
#include "engine/app/Application.h"
#include "engine/device/DeviceServices.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "family/AdInHouse.h"
#include "progress/DailyBonusManager.h"
#include "progress/LevelManager.h"
#include "core/ViewManager.h"

namespace {

// The manager of type T on the hub's object. A hub without one is a set-up error: it is logged
// and a manager with default settings is added, so no accessor is ever left empty.
template <typename T>
T* ManagerOnHub(engine::GameObject& hub, const char* name) {
  if (T* found = hub.GetComponent<T>()) return found;
  engine::Log::Error(std::string("GameManager: the hub has no ") + name + "; a default one is added");
  return hub.AddComponent<T>();
}

}  // namespace

GameManager::~GameManager() {
  if (Instance.get() == this) ClearAccessors();
}

void GameManager::Awake() {
  if (Instance && Instance.get() != this) {
    engine::Log::Error("GameManager: a second hub was made; it is destroyed");
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  Register();
  for (IManager* manager : managers) manager->Initialize();
}

void GameManager::Register() {
  engine::GameObject& hub = *gameObject();
  managers.clear();
  auto add = [this](auto& accessor, auto* manager) {
    accessor = manager;
    managers.push_back(manager);
  };
  add(view, ManagerOnHub<ViewManager>(hub, "ViewManager"));
  add(data, ManagerOnHub<DataManager>(hub, "DataManager"));
  add(aud, ManagerOnHub<AudioManager>(hub, "AudioManager"));
  add(level, ManagerOnHub<LevelManager>(hub, "LevelManager"));
  add(download, ManagerOnHub<DownloadManager>(hub, "DownloadManager"));
  add(local, ManagerOnHub<LocalizationManager>(hub, "LocalizationManager"));
  add(anim, ManagerOnHub<AnimationManager>(hub, "AnimationManager"));
  add(daily, ManagerOnHub<DailyBonusManager>(hub, "DailyBonusManager"));
  add(builder, ManagerOnHub<SceneBuilderManager>(hub, "SceneBuilderManager"));
  add(analytics, ManagerOnHub<AnalyticsManager>(hub, "AnalyticsManager"));
  managers.push_back(this);
}

void GameManager::ClearAccessors() {
  Instance = nullptr;
  view = nullptr;
  data = nullptr;
  aud = nullptr;
  level = nullptr;
  download = nullptr;
  local = nullptr;
  anim = nullptr;
  daily = nullptr;
  builder = nullptr;
  analytics = nullptr;
}

void GameManager::OnDestroy() {
  if (Instance.get() == this) ClearAccessors();
}

void GameManager::Initialize() {
  // The last manager to start: the save is read, the splash has not yet counted this start.
  firstStart = data && data->gameData.timesPlayed == 0;
  SetScreenSize();
}

float GameManager::ScreenBlend(int width, int height) {
  if (height <= 0) return 0.0f;
  return (2.4f - static_cast<float>(width) / static_cast<float>(height)) / 1.3f;
}

void GameManager::SetScreenSize(int width, int height) {
  matchWidthOrHeight = ScreenBlend(width, height);
  if (_canvasScaler) _canvasScaler->matchWidthOrHeight = matchWidthOrHeight;
}

void GameManager::SetScreenSize() {
  engine::Application* application = engine::Application::Instance();
  if (!application) return;
  const glm::ivec2 screen = application->ScreenSize();
  SetScreenSize(screen.x, screen.y);
}

void GameManager::Start() {
  if (inhouseAds) inhouseAds->ReadTextFile();
  // The answer is not used: the request only lets the system ask the player, once, on the
  // first start, and only where there are notifications to allow.
  engine::DeviceServices& services = engine::DeviceServices::Current();
  if (firstStart && services.HasNotifications())
    services.RequestPermission(engine::kNotificationPermission, [](engine::PermissionState) {});
}

void GameManager::Update() {
  elapsedCleaner += engine::Time::DeltaTime();
  if (elapsedCleaner > cleanInterval) {
    CleanMemory();
    elapsedCleaner = 0.0f;
  }
}

void GameManager::AddResourceReleaser(std::function<void()> releaser) {
  if (releaser) resourceReleasers.push_back(std::move(releaser));
}

void GameManager::CleanMemory() {
  for (const auto& release : resourceReleasers) release();
  malloc_trim(0);
}

void GameManager::ShowInHouseAdCanvas() {
  if (!inhouseAds || !inhouseAds->inHouseCanvas) return;
  if (auto* canvas = inhouseAds->inHouseCanvas->GetComponent<engine::Canvas>())
    canvas->matchWidthOrHeight = matchWidthOrHeight;
  inhouseAds->inHouseCanvas->SetActive(true);
}
