/*
 * Drives delayed calls and coroutine routines by stepping a World by hand, mostly in frames of 0.1
 * s, so that due times turn into frame counts. Callbacks and routines append to the shared
 * `calls`, and the tests read from it both what ran and in which order. Nothing advances between
 * steps, apart from the part of a routine that runs inside StartRoutine up to its first wait.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "scene_test_helpers.h"

using namespace engine;
using enginetest::Host;

namespace {

class TimerTest : public ::testing::Test {
 protected:
  // Declared before the world and so destroyed after it, because pending callbacks and suspended
  // routines hold references to it.
  std::vector<std::string> calls;
  World world;
  Scene& scene = world.CreateScene("Main");
  GameObject* object = scene.Root().CreateChild("host");
  Host* host = object->AddComponent<Host>();

  // Frames of 0.1 s until `calls` has `count` entries; returns the frames taken (or -1).
  int FramesUntil(std::size_t count, int limit = 100) {
    // Steps before it looks, so the result is at least 1 and counts from this call, not from when
    // the timer was set.
    for (int frame = 1; frame <= limit; ++frame) {
      world.Step(0.1f);
      if (calls.size() >= count) return frame;
    }
    return -1;
  }
};

TEST_F(TimerTest, DelayedCallFiresOnceAfterItsDelay) {
  host->Invoke([&] { calls.push_back("a"); }, 1.0f);
  // 1.0 s in steps of 0.1 s falls due in frame 10; a rounding error that pushed it into frame 11
  // would show here.
  EXPECT_EQ(FramesUntil(1), 10);
  world.Step(0.1f);
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_FALSE(host->IsInvoking());
}

TEST_F(TimerTest, DueCallsRunEarliestFirstWithinAFrame) {
  // Both fall due within the one 0.1 s frame and are scheduled in the opposite order, so running
  // them in order of insertion would fail.
  host->Invoke([&] { calls.push_back("late"); }, 0.09f);
  host->Invoke([&] { calls.push_back("early"); }, 0.05f);
  world.Step(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"early", "late"}));
}

TEST_F(TimerTest, RepeatingCallKeepsItsPeriod) {
  host->InvokeRepeating([&] { calls.push_back("tick"); }, 0.5f, 0.3f, "tick");
  // Due at 0.5, 0.8 and 1.1 s, which is frames 5, 8 and 11; FramesUntil counts from its own start,
  // hence 5, 3 and 3.
  EXPECT_EQ(FramesUntil(1), 5);
  EXPECT_EQ(FramesUntil(2), 3);
  EXPECT_EQ(FramesUntil(3), 3);
  EXPECT_TRUE(host->IsInvoking("tick"));
  host->CancelInvoke("tick");
  EXPECT_FALSE(host->IsInvoking("tick"));
  // Three ticks are already in `calls`; 20 more frames are 2 s, over six periods, so an
  // uncancelled timer would bring the fourth.
  EXPECT_EQ(FramesUntil(4, 20), -1);
}

TEST_F(TimerTest, ZeroIntervalFiresOncePerFrame) {
  // With an interval of 0 the call is due again as soon as it has run, so the limit of one run per
  // frame is what lets a step end.
  host->InvokeRepeating([&] { calls.push_back("x"); }, 0.0f, 0.0f);
  world.Step(0.1f);
  world.Step(0.1f);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(TimerTest, CancelByHandleLeavesOthers) {
  // Both calls share name and delay, so only the handle can tell them apart.
  InvokeHandle a = host->Invoke([&] { calls.push_back("a"); }, 0.2f, "same");
  host->Invoke([&] { calls.push_back("b"); }, 0.2f, "same");
  host->CancelInvoke(a);
  EXPECT_FALSE(host->IsInvoking(a));
  EXPECT_TRUE(host->IsInvoking("same"));
  FramesUntil(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

TEST_F(TimerTest, CallCanCancelItselfAndScheduleMore) {
  // Captured by reference, since the handle is only known once InvokeRepeating has returned; the
  // callback reads it later, during a step.
  InvokeHandle self;
  self = host->InvokeRepeating(
      [&] {
        calls.push_back("r");
        host->CancelInvoke(self);
        host->Invoke([&] { calls.push_back("next"); }, 0.0f);
      },
      0.1f, 0.1f);
  // "r" runs in frame 1. The call it schedules with no delay waits for frame 2 instead of joining
  // the frame in progress.
  EXPECT_EQ(FramesUntil(2), 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"r", "next"}));
}

// Each way a behaviour stops being active ends its delayed calls and routines.
enum class Ending { HideObject, HideAncestor, Disable, Destroy };

class EndingTest : public TimerTest, public ::testing::WithParamInterface<Ending> {};

// Has no end of its own, so it stops only from outside. It waits before its first entry, so
// starting it adds nothing to `calls`.
Routine Forever(std::vector<std::string>& calls) {
  while (true) {
    co_await NextFrame{};
    calls.push_back("routine");
  }
}

TEST_P(EndingTest, TimersAndRoutinesEnd) {
  // The behaviour sits one level below `object`, so hiding `object` reaches it without touching
  // the child's own active flag.
  GameObject* child = object->CreateChild("child");
  Host* inner = child->AddComponent<Host>();
  inner->Invoke([&] { calls.push_back("timer"); }, 0.5f, "later");
  inner->StartRoutine(Forever(calls));
  world.Step(0.1f);
  ASSERT_EQ(calls, (std::vector<std::string>{"routine"}));
  switch (GetParam()) {
    case Ending::HideObject: child->SetActive(false); break;
    case Ending::HideAncestor: object->SetActive(false); break;
    case Ending::Disable: inner->SetEnabled(false); break;
    case Ending::Destroy: Destroy(child); break;
  }
  world.Step(0.1f);  // destruction happens at the end of this frame
  // With Ending::Destroy the behaviour lives through the step above and may still add an entry;
  // only what comes later counts.
  calls.clear();
  // After Ending::Destroy both `inner` and `child` are gone, so neither pointer may be used.
  if (GetParam() != Ending::Destroy) {
    EXPECT_FALSE(inner->IsInvoking("later"));
    EXPECT_EQ(inner->RunningRoutineCount(), 0u);
    // Undoes whichever ending was chosen; the other setters only repeat the state already in
    // place.
    child->SetActive(true);
    object->SetActive(true);
    inner->SetEnabled(true);
  }
  // Ten frames are 1 s, well past the 0.5 s at which "later" would have fired.
  for (int i = 0; i < 10; ++i) world.Step(0.1f);
  EXPECT_TRUE(calls.empty()) << "nothing comes back when shown again";
}

INSTANTIATE_TEST_SUITE_P(Timers, EndingTest,
                         ::testing::Values(Ending::HideObject, Ending::HideAncestor, Ending::Disable, Ending::Destroy));

TEST_F(TimerTest, InactiveBehaviourRefusesNewWork) {
  LogCapture log;
  engine::ScopedLogEcho quietLog;
  object->SetActive(false);
  // A refused call returns a handle that tests false and logs one error, which makes two errors
  // for the two refusals.
  EXPECT_FALSE(host->Invoke([&] { calls.push_back("x"); }, 0.0f));
  EXPECT_FALSE(host->StartRoutine(Forever(calls)));
  EXPECT_EQ(log.Errors().size(), 2u);
}

// [SECTION] Routines

Routine Steps(std::vector<std::string>& calls) {
  calls.push_back("begin");
  co_await NextFrame{};
  calls.push_back("frame " + std::to_string(Time::FrameCount()));
  co_await WaitSeconds{0.25f};
  calls.push_back("waited " + std::to_string(Time::FrameCount()));
  co_await EndOfFrame{};
  calls.push_back("end of frame " + std::to_string(Time::FrameCount()));
  co_await EndOfFrame{};
  calls.push_back("end of frame " + std::to_string(Time::FrameCount()));
}

TEST_F(TimerTest, RoutineWaitsFramesSecondsAndEndsOfFrames) {
  // The entries contain frame numbers, so the count has to start afresh for the first step to be
  // frame 1.
  Time::Reset();
  world.SetRenderCallback([&] { calls.push_back("draw"); });
  RoutineHandle handle = host->StartRoutine(Steps(calls));
  EXPECT_EQ(calls, (std::vector<std::string>{"begin"})) << "runs to its first wait at once";
  for (int i = 0; i < 6; ++i) world.Step(0.1f);
  // The 0.25 s wait starts in frame 1 and is over after three more frames (0.3 s), in frame 4.
  // Routines resume before the draw and EndOfFrame after it. A second EndOfFrame awaited at the
  // end of frame 4 means that of frame 5.
  EXPECT_EQ(calls, (std::vector<std::string>{"begin", "frame 1", "draw", "draw", "draw", "waited 4", "draw",
                                             "end of frame 4", "draw", "end of frame 5", "draw"}));
  EXPECT_FALSE(host->IsRunning(handle));
}

Routine Inner(std::vector<std::string>& calls, int n) {
  for (int i = 0; i < n; ++i) {
    calls.push_back("inner " + std::to_string(i));
    co_await NextFrame{};
  }
}

Routine Outer(std::vector<std::string>& calls) {
  calls.push_back("outer");
  co_await Inner(calls, 2);
  calls.push_back("outer again");
}

TEST_F(TimerTest, NestedRoutineRunsToItsEndFirst) {
  host->StartRoutine(Outer(calls));
  world.Step(0.1f);
  world.Step(0.1f);
  // "inner 0" is already added inside StartRoutine, as awaiting a routine runs it to its first
  // wait. In the second frame the inner one ends and the outer one goes on without losing a frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner 0", "inner 1", "outer again"}));
  EXPECT_EQ(host->RunningRoutineCount(), 0u);
}

// The pointer is taken by value, so the coroutine's own copy keeps the operation alive across the
// wait.
Routine AwaitOperation(std::vector<std::string>& calls, AsyncOperationPtr operation) {
  co_await operation;
  calls.push_back(operation->Succeeded() ? "done" : "failed: " + operation->Error());
}

struct Download : AsyncOperation {
  int bytes = 0;
};

Routine AwaitDownload(std::vector<std::string>& calls, std::shared_ptr<Download> download) {
  co_await download;
  calls.push_back(std::to_string(download->bytes) + " bytes");
}

TEST_F(TimerTest, RoutineResumesWhenOperationCompletes) {
  auto pending = std::make_shared<AsyncOperation>();
  host->StartRoutine(AwaitOperation(calls, pending));
  world.Step(0.1f);
  EXPECT_TRUE(calls.empty());
  pending->Fail("offline");
  world.Step(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"failed: offline"}));

  auto finished = std::make_shared<Download>();
  finished->bytes = 12;
  finished->Complete();
  host->StartRoutine(AwaitDownload(calls, finished));
  EXPECT_EQ(calls.back(), "12 bytes") << "no wait for an operation already done";
}

Routine StopsItself(std::vector<std::string>& calls, Behaviour& owner, GameObject& object) {
  calls.push_back("a");
  co_await NextFrame{};
  // A coroutine can't be cut off between two waits, so "b" is still added. Its frame has to stay
  // alive until the next co_await, where it ends.
  object.SetActive(false);  // ends this very routine while it runs
  calls.push_back("b");
  co_await NextFrame{};
  calls.push_back("never");
  (void)owner;
}

TEST_F(TimerTest, RoutineThatHidesItsOwnObjectEndsSafely) {
  host->StartRoutine(StopsItself(calls, *host, *object));
  for (int i = 0; i < 3; ++i) world.Step(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(host->RunningRoutineCount(), 0u);
}

Routine Throws() {
  // Waits first, so that the exception comes out during a step and not inside StartRoutine.
  co_await NextFrame{};
  throw std::runtime_error("routine broke");
}

TEST_F(TimerTest, RoutineExceptionIsLoggedAndEndsIt) {
  LogCapture log;
  engine::ScopedLogEcho quietLog;
  host->StartRoutine(Throws());
  world.Step(0.1f);
  EXPECT_TRUE(log.Contains("routine broke"));
  EXPECT_EQ(host->RunningRoutineCount(), 0u);
}

TEST_F(TimerTest, StopRoutineByHandleAndWaitUntil) {
  bool ready = false;
  // Takes references as parameters and captures nothing: parameters are kept in the coroutine's
  // frame, while captures stay in the lambda object, which a routine could outlive.
  auto waiter = [](std::vector<std::string>& calls, bool& ready) -> Routine {
    co_await WaitUntil{[&] { return ready; }};
    calls.push_back("ready");
  };
  RoutineHandle stopped = host->StartRoutine(Forever(calls));
  host->StartRoutine(waiter(calls, ready));
  host->StopRoutine(stopped);
  world.Step(0.1f);
  ready = true;
  world.Step(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"ready"}));
}

}  // namespace
