#pragma once
// The frame clock. World::Step advances it once per frame; everything that runs on the frame
// loop (updates, delayed calls, routines, tweens) reads the same values for the whole frame.
// Tests drive it by hand through World::Step (or Time::Advance directly).
#include <cstdint>

namespace engine {

class Time {
 public:
  // Seconds since the previous frame, capped at MaxDeltaTime so a stall never makes a tween
  // or timer jump.
  static float DeltaTime();
  // Sum of every capped frame time: the time base of timers, routines and tweens.
  static double Now();
  // Sum of the real frame times given to Advance, uncapped.
  static double UnscaledTimeSinceStart();
  // Frames advanced so far; the first frame is 1.
  static std::uint64_t FrameCount();

  static void Advance(float rawDeltaSeconds);
  // Back to frame 0, time 0 (tests).
  static void Reset();

  static constexpr float MaxDeltaTime = 0.1f;
};

}  // namespace engine
