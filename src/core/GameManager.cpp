/*
 * Starts the managers that share the hub's object, publishes them through static accessors and
 * runs a periodic memory clean. Awake claims Instance, registers the managers and initializes them
 * in list order, with the hub itself last so that its own step can read the loaded save. That step
 * sets `firstStart`, which Start reads later, and the screen blend, which the promotion's canvas
 * copies whenever it is shown. The accessors are cleared only by the hub that holds Instance.
 */
#include "core/GameManager.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <string>

#include "core/DataManager.h"
#include "core/ViewManager.h"
#include "engine/app/Screen.h"
#include "engine/device/DeviceServices.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"

GameManager::~GameManager() {
  // Covers a hub freed without OnDestroy. After OnDestroy, Instance is already null and this does
  // nothing; a second hub fails the test too, so the first one's accessors survive.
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
  LogScreensAwake();
  // An Initialize must not add a manager: growing the vector would invalidate this loop.
  for (IManager* manager : managers) manager->Initialize();
}

// A screen may read every accessor from its first hook on, so none may wake before the hub.
void GameManager::LogScreensAwake() const {
  const ViewManager* views = gameObject()->GetComponent<ViewManager>();
  if (!views) return;
  for (AView* screen : views->_viewReference)
    if (screen && screen->Awoken())
      engine::Log::Error("GameManager: the screen \"" + screen->gameObject()->Name() +
                         "\" woke before the hub started");
}

void GameManager::StartOver(engine::GameObject& screensRoot) {
  if (auto* views = gameObject()->GetComponent<ViewManager>())
    for (AView* screen : views->_viewReference)
      if (screen) screen->gameObject()->SetActive(false);
  screensRoot.SetActive(true);
  gameObject()->SetActive(true);
}

void GameManager::Register() {
  managers.clear();
  if (calls.addManagers)
    calls.addManagers(*this);
  else
    engine::Log::Error("GameManager: no list of managers was given; the hub carries none");
  managers.push_back(this);
}

void GameManager::LogMissingManager(const char* name) {
  engine::Log::Error(std::string("GameManager: the hub has no ") + name + "; a default one is added");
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

// Without a list of managers `data` is null, and the start does not count as a first one.
void GameManager::Initialize() {
  // The last manager to start: the save is read, the splash has not yet counted this start.
  firstStart = data && data->gameData.timesPlayed == 0;
  SetScreenSize();
}

// 1920 × 1080 gives (2.4 - 1.778) / 1.3 = 0.479. A ratio of 2.4 gives 0 and a wider one a negative
// value, which is returned unclamped. A height of zero or less gives 0 instead of a division by
// zero.
float GameManager::ScreenBlend(int width, int height) {
  if (height <= 0) return 0.0f;
  return (2.4f - static_cast<float>(width) / static_cast<float>(height)) / 1.3f;
}

void GameManager::SetScreenSize(int width, int height) {
  matchWidthOrHeight = ScreenBlend(width, height);
  // The blend is stored before this test, so the promotion's canvas can copy it even when there is
  // no scaler.
  if (_canvasScaler) _canvasScaler->matchWidthOrHeight = matchWidthOrHeight;
}

void GameManager::SetScreenSize() {
  const glm::ivec2 screen = engine::Screen::Size();
  SetScreenSize(screen.x, screen.y);
}

void GameManager::Start() {
  if (inhouseAds && calls.readPromotion) calls.readPromotion(*inhouseAds);
  // The answer is not used: the request only lets the system ask the player, once, on the
  // first start, and only where there are notifications to allow.
  engine::DeviceServices& services = engine::DeviceServices::Current();
  if (firstStart && services.HasNotifications())
    services.RequestPermission(engine::kNotificationPermission, [](engine::PermissionState) {});
}

void GameManager::Update() {
  elapsedCleaner += engine::Time::DeltaTime();
  // The count restarts from zero, not from the overshoot, so the interval is a minimum gap between
  // cleans.
  if (elapsedCleaner > cleanInterval) {
    CleanMemory();
    elapsedCleaner = 0.0f;
  }
}

void GameManager::AddResourceReleaser(std::function<void()> releaser) {
  // An empty function is refused because calling it in CleanMemory would throw. Releasers stay
  // until the hub goes, so whatever they capture must live as long.
  if (releaser) resourceReleasers.push_back(std::move(releaser));
}

void GameManager::CleanMemory() {
  // A releaser must not register another one: that could reallocate the vector during the loop.
  for (const auto& release : resourceReleasers) release();
#if defined(__GLIBC__)
  malloc_trim(0);  // the freed pages go back to the system
#endif
}

void GameManager::ShowInHouseAdCanvas() {
  engine::GameObject* canvasRoot = inhouseAds && calls.promotionCanvas ? calls.promotionCanvas(*inhouseAds) : nullptr;
  if (!canvasRoot) return;
  if (auto* canvas = canvasRoot->GetComponent<engine::Canvas>()) canvas->matchWidthOrHeight = matchWidthOrHeight;
  canvasRoot->SetActive(true);
}
