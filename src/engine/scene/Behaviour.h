#pragma once
// Base of every component. Hooks (all optional, all called on the main thread):
//   Awake      once, when its object is first shown (at once when added to a shown object)
//   OnEnable   each time it becomes active: object shown and behaviour enabled
//   Start      once, before its first Update, after every Awake of that frame
//   Update     each frame while active
//   OnDisable  each time it stops being active (hidden, disabled, or being destroyed)
//   OnDestroy  once, when it or its object is destroyed (only if Awake ran)
// Delayed calls and routines belong to the behaviour: all of them end when it stops being
// active. Starting one while it is not active logs an error and does nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Routine.h"

namespace engine {

class GameObject;
class RectTransform;
class World;

// A handle to a delayed or repeating call (0 = none).
struct InvokeHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const InvokeHandle&) const = default;
};

class Behaviour {
 public:
  Behaviour() = default;
  virtual ~Behaviour();
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;

  GameObject* gameObject() const { return owner; }
  RectTransform& rectTransform() const;

  // The behaviour's own flag; it is active when enabled and its object is shown.
  bool enabled() const { return enabledSelf; }
  void SetEnabled(bool value);
  bool IsActiveAndEnabled() const { return activeState; }
  // Its Awake has run (its object has been shown at least once).
  bool Awoken() const { return awoken; }

  // Calls `action` once after `delaySeconds` of frame time (at the earliest in this frame's
  // timer phase when the delay is 0).
  InvokeHandle Invoke(std::function<void()> action, float delaySeconds, std::string name = "");
  // Calls `action` after `delaySeconds`, then every `intervalSeconds` (at most once per frame
  // when the interval is 0).
  InvokeHandle InvokeRepeating(std::function<void()> action, float delaySeconds, float intervalSeconds,
                               std::string name = "");
  void CancelInvoke(InvokeHandle handle);
  void CancelInvoke(std::string_view name);
  void CancelAllInvokes();
  bool IsInvoking(std::string_view name) const;
  bool IsInvoking(InvokeHandle handle) const;
  bool IsInvoking() const;

  // Runs the routine up to its first wait, then on the frame loop.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  bool IsRunning(RoutineHandle handle) const;
  std::size_t RunningRoutineCount() const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class World;
  friend struct Lifecycle;
  friend void Destroy(Behaviour*);

  struct Timer {
    std::uint64_t id;
    std::string name;
    double due;
    float interval;  // < 0: once
    std::function<void()> action;
    std::uint64_t lastFiredFrame = 0;
    bool cancelled = false;
  };

  // Brings the hooks in line with the current state (see Lifecycle).
  void Refresh();
  void EndTimersAndRoutines();
  void PurgeFinished();

  GameObject* owner = nullptr;
  bool enabledSelf = true;
  bool awoken = false;
  bool started = false;
  bool activeState = false;       // true between OnEnable and OnDisable
  bool queuedForDestroy = false;  // Destroy(behaviour) asked; removed at the end of the frame
  bool tearingDown = false;       // being destroyed: never active again
  bool destroyed = false;         // OnDestroy has run
  std::vector<Timer> timers;
  std::vector<std::unique_ptr<RoutineTask>> routines;
};

// Destroys the behaviour at the end of the frame (at once for objects outside a World).
void Destroy(Behaviour* behaviour);

}  // namespace engine
