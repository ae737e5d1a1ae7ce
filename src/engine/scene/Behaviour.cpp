/*
 * Keeps a component's hooks, delayed calls and routines in step with whether it is active. Changes
 * of state go through Refresh, which compares the wanted state with the recorded one and runs the
 * hooks for the difference. Timers and routines are accepted only while active and are dropped on
 * deactivation. Cancelling or stopping marks an entry, and PurgeFinished then erases it.
 * Destruction reuses Refresh to disable first, then runs OnDestroy.
 */
#include "engine/scene/Behaviour.h"

#include <algorithm>
#include <atomic>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
// Timers and routines draw from this one counter; it starts at 1, leaving 0 to mean no handle. It
// has no lock, so calls belong on one thread.
std::uint64_t NextId() {
  static std::uint64_t next = 0;
  return ++next;
}

bool RefuseWhenInactive(const Behaviour& b, const char* what) {
  if (b.IsActiveAndEnabled()) return false;
  const std::string objectName = b.gameObject() ? b.gameObject()->Name() : std::string("?");
  Log::Error(std::string(what) + " ignored: the behaviour on \"" + objectName + "\" is not active");
  return true;
}
}  // namespace

Behaviour::~Behaviour() = default;

RectTransform& Behaviour::rectTransform() const { return owner->Rect(); }

void Behaviour::SetEnabled(bool value) {
  if (enabledSelf == value) return;
  enabledSelf = value;
  Refresh();
}

// Each flag changes before its hook runs, so a hook that leads back here sees the new state and
// does not run twice.
void Behaviour::Refresh() {
  if (destroyed || !owner) return;
  if (!awoken && !tearingDown && owner->ActiveInHierarchy()) {
    awoken = true;
    Lifecycle::Guard(*this, "Awake", [&] { Awake(); });
  }
  // Computed after Awake because that hook may change the answer: if it calls SetEnabled(false),
  // OnEnable is skipped.
  const bool want = awoken && enabledSelf && !tearingDown && owner->ActiveInHierarchy();
  if (want && !activeState) {
    activeState = true;
    Lifecycle::Guard(*this, "OnEnable", [&] { OnEnable(); });
  } else if (!want && activeState) {
    activeState = false;
    Lifecycle::Guard(*this, "OnDisable", [&] { OnDisable(); });
    // Comes after OnDisable, which can still query or cancel its timers but cannot start new ones,
    // since activeState is already false.
    EndTimersAndRoutines();
  }
}

void Behaviour::EndTimersAndRoutines() {
  timers.clear();
  StopAllRoutines();
}

// [SECTION] Delayed calls

InvokeHandle Behaviour::Invoke(std::function<void()> action, float delaySeconds, std::string name) {
  return InvokeRepeating(std::move(action), delaySeconds, -1.0f, std::move(name));
}

InvokeHandle Behaviour::InvokeRepeating(std::function<void()> action, float delaySeconds, float intervalSeconds,
                                        std::string name) {
  // The empty action is tested first, so it returns an empty handle without logging.
  if (!action || RefuseWhenInactive(*this, "Invoke")) return {};
  Timer timer;
  timer.id = NextId();
  timer.name = std::move(name);
  // A negative delay counts as 0: with -2 the timer is due now, not in the past.
  timer.due = Time::Now() + std::max(0.0f, delaySeconds);
  timer.interval = intervalSeconds;
  timer.action = std::move(action);
  timers.push_back(std::move(timer));
  return InvokeHandle{timers.back().id};
}

void Behaviour::CancelInvoke(InvokeHandle handle) {
  for (auto& timer : timers) {
    if (timer.id == handle.id) timer.cancelled = true;
  }
  PurgeFinished();
}

void Behaviour::CancelInvoke(std::string_view name) {
  for (auto& timer : timers) {
    if (timer.name == name) timer.cancelled = true;
  }
  PurgeFinished();
}

void Behaviour::CancelAllInvokes() { timers.clear(); }

bool Behaviour::IsInvoking(std::string_view name) const {
  return std::any_of(timers.begin(), timers.end(), [&](const Timer& t) { return !t.cancelled && t.name == name; });
}

bool Behaviour::IsInvoking(InvokeHandle handle) const {
  return std::any_of(timers.begin(), timers.end(), [&](const Timer& t) { return !t.cancelled && t.id == handle.id; });
}

bool Behaviour::IsInvoking() const {
  return std::any_of(timers.begin(), timers.end(), [](const Timer& t) { return !t.cancelled; });
}

void Behaviour::PurgeFinished() {
  std::erase_if(timers, [](const Timer& t) { return t.cancelled; });
  // A task that is running is kept even when stopped, since erasing it would destroy a coroutine
  // still executing; a later purge removes it.
  std::erase_if(routines, [](const std::unique_ptr<RoutineTask>& task) {
    return !task->running && (task->stopped || task->Finished());
  });
}

// [SECTION] Routines

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (!routine.Valid() || routine.Done()) return {};
  if (RefuseWhenInactive(*this, "StartRoutine")) return {};
  auto task = std::make_unique<RoutineTask>();
  task->id = NextId();
  task->root = std::move(routine);
  // The promise must point to its task before the first Resume.
  task->root.GetHandle().promise().task = task.get();
  task->current = task->root.GetHandle();
  RoutineTask* raw = task.get();
  routines.push_back(std::move(task));
  // The id is copied before the purge, which erases a routine that finished in its first run. The
  // caller then holds a nonzero handle for which IsRunning is false.
  const RoutineHandle handle{raw->id};
  raw->Resume();
  PurgeFinished();
  return handle;
}

void Behaviour::StopRoutine(RoutineHandle handle) {
  for (auto& task : routines) {
    if (task->id == handle.id) task->stopped = true;
  }
  PurgeFinished();
}

void Behaviour::StopAllRoutines() {
  for (auto& task : routines) task->stopped = true;
  PurgeFinished();
}

bool Behaviour::IsRunning(RoutineHandle handle) const {
  return std::any_of(routines.begin(), routines.end(), [&](const std::unique_ptr<RoutineTask>& task) {
    return task->id == handle.id && !task->stopped && !task->Finished();
  });
}

std::size_t Behaviour::RunningRoutineCount() const {
  return static_cast<std::size_t>(std::count_if(routines.begin(), routines.end(),
                                                [](const auto& task) { return !task->stopped && !task->Finished(); }));
}

// [SECTION] Destruction

void Lifecycle::TearDown(Behaviour& b) {
  if (b.destroyed) return;
  // Set before Refresh, so that call can only disable: an object never shown gets no Awake now.
  b.tearingDown = true;
  b.Refresh();
  // Refresh clears these only when it leaves the active state, so an already inactive behaviour
  // needs this call.
  b.EndTimersAndRoutines();
  if (b.awoken) {
    // Set ahead of the hook, so a Destroy or Refresh from inside OnDestroy returns at once.
    b.destroyed = true;
    Guard(b, "OnDestroy", [&] { b.OnDestroy(); });
  }
  b.destroyed = true;
}

void Destroy(Behaviour* behaviour) {
  if (!behaviour || behaviour->queuedForDestroy || behaviour->destroyed) return;
  GameObject* owner = behaviour->owner;
  if (owner && owner->IsBeingDestroyed()) return;  // goes with its object anyway
  if (owner && owner->world) {
    behaviour->queuedForDestroy = true;
    owner->world->QueueDestroy(behaviour);
    return;
  }
  Lifecycle::TearDown(*behaviour);
  if (owner) {
    // Erasing the owning pointer deletes the behaviour, so the caller's pointer dangles
    // afterwards.
    std::erase_if(owner->components, [&](const std::unique_ptr<Behaviour>& c) { return c.get() == behaviour; });
  }
}

}  // namespace engine
