#pragma once
// The hub: one object in the interface scene that carries every manager for the whole run.
//
// Start-up happens in the hub's Awake, so every manager must already sit on the hub's object
// when it is first shown (add them first, or build the object hidden and show it at the end):
//   1. the first hub becomes Instance; a second one is destroyed with its object;
//   2. registration: ViewManager, DataManager, AudioManager, LevelManager, DownloadManager,
//      LocalizationManager, AnimationManager, DailyBonusManager, SceneBuilderManager, the
//      analytics manager (HubCalls::addManagers) and the hub itself go into their accessors
//      and into `managers`, so every accessor is set before any manager is initialized;
//   3. Initialize() on each entry of `managers`, in that order: a manager may use any
//      accessor, but only the managers before it have been initialized.
// Before the hub's first frame (Start) the promotion index is read and, on the first start
// of a device that shows notifications, the notification permission requested. Every frame (Update) the memory clean
// runs once more than `cleanInterval` seconds have passed since the last one.
//
// The contract of the accessors (Instance and every manager below), which screens and managers
// rely on without checking:
//   - filled before any screen runs: the hub starts (registration, step 2) before a screen
//     wakes; the interface builds its screens hidden and starts them with StartOver, and so
//     does every test fixture. A screen that woke earlier is a set-up error, logged at start;
//   - never null in between: AddManager adds a default manager where one is missing;
//   - cleared on destruction, after the screens: the hub's object comes after the screens in
//     the interface scene and the hub after its managers on its object, so both are torn down
//     before it, and scenes loaded later (the game, the builder) go before the interface.
// Code that also runs without a hub (a save record or the jigsaw cutter on its own, in tools,
// benchmarks and their tests) checks the accessor and says so where it does. The accessors are
// read-only outside the hub; a test can build a hub of its own and tear it down again. Ask
// them each time; do not keep the pointers across frames.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/IManager.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine

class ViewManager;
class DataManager;
class AudioManager;
class LevelManager;
class DownloadManager;
class LocalizationManager;
class AnimationManager;
class DailyBonusManager;
class SceneBuilderManager;
class AnalyticsManager;
class AdInHouse;
class GameManager;

// A static accessor: reads like a pointer (`GameManager::data->gameData`), assigned only by
// the hub.
template <typename T>
class ManagerAccessor {
 public:
  T* operator->() const { return pointer; }
  T& operator*() const { return *pointer; }
  operator T*() const { return pointer; }
  T* get() const { return pointer; }

 private:
  friend class GameManager;
  ManagerAccessor& operator=(T* value) {
    pointer = value;
    return *this;
  }
  T* pointer = nullptr;
};

// The hub's dealings with the subsystems' own types. The foundation names none of them, so the
// application and the test harness hand these calls to the hub (GameManager::calls) before the
// first hub starts; a hub started without them carries no managers and logs it.
struct HubCalls {
  // Adds every manager, in start-up order, with GameManager::AddManager.
  void (*addManagers)(GameManager& hub) = nullptr;
  // Reads the promotion's index (before the hub's first frame).
  void (*readPromotion)(AdInHouse& promotion) = nullptr;
  // The root of the promotion's canvas; may be null.
  engine::GameObject* (*promotionCanvas)(AdInHouse& promotion) = nullptr;
};

class GameManager : public engine::Behaviour, public IManager {
 public:
  static inline HubCalls calls;

  // [SECTION] Static accessors
  static inline ManagerAccessor<GameManager> Instance;
  static inline ManagerAccessor<ViewManager> view;
  static inline ManagerAccessor<DataManager> data;
  static inline ManagerAccessor<AudioManager> aud;
  static inline ManagerAccessor<LevelManager> level;
  static inline ManagerAccessor<DownloadManager> download;
  static inline ManagerAccessor<LocalizationManager> local;
  static inline ManagerAccessor<AnimationManager> anim;
  static inline ManagerAccessor<DailyBonusManager> daily;
  static inline ManagerAccessor<SceneBuilderManager> builder;
  static inline ManagerAccessor<AnalyticsManager> analytics;

  ~GameManager() override;

  // [SECTION] Scene data (set before the hub is shown)
  engine::Canvas* _viewCanvas = nullptr;       // the canvas that holds every screen
  engine::Canvas* _canvasScaler = nullptr;     // its scaler (the scaler is part of the canvas)
  AdInHouse* inhouseAds = nullptr;             // the in-house promotion; may be absent
  engine::GameObject* grownUpPanel = nullptr;  // the parental-gate panel

  engine::Canvas* ViewCanvas() const { return _viewCanvas; }

  // [SECTION] Run state (never saved)
  std::vector<IManager*> managers;  // registration order; filled at start-up
  bool isInHouseAdReady = false;    // set by the promotion once its picture is ready
  std::int32_t gameLoadTimes = 0;   // puzzles started in this run
  std::int32_t levelLoadTimes = 0;  // times the level grid became ready in this run
  float elapsedCleaner = 0.0f;      // seconds since the last memory clean
  bool firstStart = false;          // no start counted in the save when the hub started
  const float cleanInterval = 40.0f;

  // Starts the game over the screens that `screensRoot` holds (hidden while they were built,
  // each listed in the view manager's `_viewReference`): every screen is hidden, the root shown,
  // then the hub's object, so that no screen wakes before the accessors are filled; the view
  // manager then opens the first screen. A screen shown before the hub starts is a set-up
  // error: the hub logs it as it starts.
  void StartOver(engine::GameObject& screensRoot);

  // The hub's own start-up step: SetScreenSize().
  void Initialize() override;

  // Fits the interface's width-or-height blend to the screen once, at start-up:
  // (2.4 - width / height) / 1.3, which the canvas scaler clamps to 0..1 when it uses it.
  // The screen is engine::Screen's (1920 × 1080 where no application has set it).
  void SetScreenSize();
  void SetScreenSize(int width, int height);
  static float ScreenBlend(int width, int height);
  // The blend given to the scaler (the promotion's canvas copies it).
  float MatchWidthOrHeight() const { return matchWidthOrHeight; }

  // Frees the pictures and sounds that nothing uses any more, then hands freed heap back to the
  // system. Textures, clips and fonts are shared and go with their last user; what a cache
  // still holds is dropped by the releasers added below.
  void CleanMemory();
  // Caches that can drop unused entries register here (app code wires the engine's caches).
  void AddResourceReleaser(std::function<void()> releaser);

  // Shows the promotion's canvas with the interface's width-or-height blend; nothing without
  // a promotion or its canvas.
  void ShowInHouseAdCanvas();

  // Registration, for HubCalls::addManagers: the manager of type T on the hub's object goes
  // into its accessor and into `managers`. A hub without one is a set-up error: it is logged
  // and a manager with default settings is added, so no accessor is ever left empty.
  template <typename T>
  void AddManager(ManagerAccessor<T>& accessor, const char* name) {
    T* manager = gameObject()->GetComponent<T>();
    if (!manager) {
      LogMissingManager(name);
      manager = gameObject()->AddComponent<T>();
    }
    accessor = manager;
    managers.push_back(manager);
  }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Register();
  void ClearAccessors();
  void LogScreensAwake() const;
  static void LogMissingManager(const char* name);

  float matchWidthOrHeight = 0.0f;
  std::vector<std::function<void()>> resourceReleasers;
};
