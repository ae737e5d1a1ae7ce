#include "engine/time/Time.h"

#include <algorithm>

namespace engine {
namespace {
float deltaTime = 0.0f;
double now = 0.0;
double unscaledNow = 0.0;
std::uint64_t frameCount = 0;
}  // namespace

float Time::DeltaTime() { return deltaTime; }
double Time::Now() { return now; }
double Time::UnscaledTimeSinceStart() { return unscaledNow; }
std::uint64_t Time::FrameCount() { return frameCount; }

void Time::Advance(float rawDeltaSeconds) {
  // A negative or NaN frame time (clock glitch) counts as no time at all.
  float raw = rawDeltaSeconds > 0.0f ? rawDeltaSeconds : 0.0f;
  deltaTime = std::min(raw, MaxDeltaTime);
  now += deltaTime;
  unscaledNow += raw;
  ++frameCount;
}

void Time::Reset() {
  deltaTime = 0.0f;
  now = 0.0;
  unscaledNow = 0.0;
  frameCount = 0;
}

}  // namespace engine
