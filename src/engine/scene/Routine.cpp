/*
 * Moves control between nested coroutines and records on their shared RoutineTask what they wait
 * for. An awaiter stores its wait through Begin and suspends; World::RunRoutines tests that wait
 * and calls Resume, which continues the innermost routine. Awaiting a nested routine hands control
 * down to it, and its end hands control back to the awaiting one, with task->current following
 * both ways. An exception climbs the same chain through await_resume and is logged if it leaves
 * the root.
 */
#include "engine/scene/Routine.h"

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> self) noexcept {
  promise_type& promise = self.promise();
  if (promise.continuation) {
    if (promise.task) promise.task->current = promise.continuation;
    return promise.continuation;
  }
  // A root has nobody to continue, so control returns to the caller of resume(). The finished
  // frame stays suspended, which keeps done() and the stored error readable until its Routine
  // destroys it.
  return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle) handle.destroy();
    handle = other.handle;
    other.handle = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle) handle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) {
  promise_type& child = handle.promise();
  child.continuation = parent;
  // The child's awaiters find the task through their own promise, so it must be set before the
  // child first runs.
  child.task = parent.promise().task;
  if (child.task) child.task->current = handle;
  return handle;
}

void Routine::await_resume() {
  if (handle && handle.promise().error) std::rethrow_exception(handle.promise().error);
}

void RoutineTask::Resume() {
  // Cleared before resuming, so a wait still None afterwards tells RunRoutines that no awaiter
  // here recorded a new one.
  wait = RoutineWait::None;
  until = nullptr;
  operation.reset();
  Routine::Handle target = current ? current : root.GetHandle();
  if (!target || target.done()) return;
  running = true;
  target.resume();
  running = false;
  // A nested routine's error is rethrown in its parent, which may catch it; only one that reaches
  // the root is logged, then cleared.
  if (root.Done() && root.GetHandle().promise().error) {
    try {
      std::rethrow_exception(root.GetHandle().promise().error);
    } catch (const std::exception& e) {
      Log::Error(std::string("Routine failed: ") + e.what());
    } catch (...) {
      Log::Error("Routine failed");
    }
    root.GetHandle().promise().error = nullptr;
  }
}

namespace {
RoutineTask* TaskOf(Routine::Handle handle) { return handle.promise().task; }

void Begin(Routine::Handle handle, RoutineWait wait) {
  RoutineTask* task = TaskOf(handle);
  if (!task) return;
  task->current = handle;
  task->wait = wait;
  task->waitFrame = Time::FrameCount();
}
}  // namespace

void NextFrame::await_suspend(Routine::Handle handle) const { Begin(handle, RoutineWait::NextFrame); }

void EndOfFrame::await_suspend(Routine::Handle handle) const {
  Begin(handle, RoutineWait::EndOfFrame);
  // Remembers whether the wait began inside the end-of-frame pass, in which case that same pass
  // must not satisfy it.
  if (RoutineTask* task = TaskOf(handle)) task->waitFromEndOfFrame = RoutineTask::inEndOfFramePhase;
}

void WaitSeconds::await_suspend(Routine::Handle handle) const {
  Begin(handle, RoutineWait::Seconds);
  if (RoutineTask* task = TaskOf(handle)) task->resumeAt = Time::Now() + seconds;
}

void WaitUntil::await_suspend(Routine::Handle handle) const {
  Begin(handle, RoutineWait::Until);
  if (RoutineTask* task = TaskOf(handle)) task->until = condition;
}

void OperationAwaiter::await_suspend(Routine::Handle handle) const {
  Begin(handle, RoutineWait::Operation);
  if (RoutineTask* task = TaskOf(handle)) task->operation = operation;
}

}  // namespace engine
