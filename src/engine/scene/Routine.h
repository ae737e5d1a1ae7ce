#pragma once
// Routines: C++20 coroutines owned by a behaviour (Behaviour::StartRoutine) and resumed by the
// World on the frame loop. Inside a routine:
//   co_await engine::NextFrame{};          // the routine phase of the next frame
//   co_await engine::EndOfFrame{};         // after this frame's drawing (next frame's when
//                                          // already at the end of a frame)
//   co_await engine::WaitSeconds{0.5f};    // frame time (capped), at least one frame
//   co_await engine::WaitUntil{[&] { return ready; }};
//   co_await operation;                    // an AsyncOperationPtr; no wait when already done
//   co_await OtherRoutine();               // runs a nested routine to its end
// A routine runs synchronously up to its first wait when started. It ends when it returns,
// when stopped, or when its behaviour stops being active (hidden, disabled, destroyed).
// Awaiters work only inside an engine::Routine coroutine. Write routines as functions or
// member functions: a lambda's captures die with the lambda, before the routine resumes.
#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include "engine/scene/Coroutine.h"

#include "engine/scene/AsyncOperation.h"

namespace engine {

struct RoutineTask;

class Routine {
 public:
  struct promise_type {
    RoutineTask* task = nullptr;
    std::coroutine_handle<promise_type> continuation;  // the routine awaiting this one
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle(handle) {}
  Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(handle); }
  bool Done() const { return !handle || handle.done(); }
  Handle GetHandle() const { return handle; }

  // Awaiting a routine from a routine runs it nested, to its end.
  bool await_ready() const noexcept { return Done(); }
  std::coroutine_handle<> await_suspend(Handle parent);
  void await_resume();

 private:
  Handle handle;
};

// What a suspended routine waits for.
enum class RoutineWait { None, NextFrame, EndOfFrame, Seconds, Until, Operation };

// One started routine with its stack of nested routines (internal to the scene module).
struct RoutineTask {
  std::uint64_t id = 0;
  Routine root;
  Routine::Handle current;  // innermost running routine
  RoutineWait wait = RoutineWait::None;
  std::uint64_t waitFrame = 0;  // frame count when the wait began
  bool waitFromEndOfFrame = false;
  double resumeAt = 0.0;
  std::function<bool()> until;
  AsyncOperationPtr operation;
  bool running = false;
  bool stopped = false;

  // Set by the World while it resumes end-of-frame waits.
  static inline bool inEndOfFramePhase = false;

  bool Finished() const { return root.Done(); }
  // Resumes the innermost routine; logs a failure that escapes the root.
  void Resume();
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

struct WaitSeconds {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return !condition || condition(); }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

struct OperationAwaiter {
  AsyncOperationPtr operation;
  bool await_ready() const noexcept { return !operation || operation->IsDone(); }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

// Any operation type: co_await a scene load, an HTTP request, ...
template <typename T>
requires std::derived_from<T, AsyncOperation> OperationAwaiter operator co_await(std::shared_ptr<T> operation) {
  return OperationAwaiter{std::move(operation)};
}

// A handle to a started routine (0 = none).
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
