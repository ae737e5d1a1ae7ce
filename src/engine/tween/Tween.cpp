#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/log/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
// Frame times and durations are floats: 3 × 0.1f falls short of 0.3f by a few ulps. Within
// this of its end a tween counts as ended, so it never takes a whole extra frame.
constexpr double EndTolerance = 1e-6;

void RunAction(const std::function<void()>& action) {
  if (!action) return;
  try {
    action();
  } catch (const std::exception& e) {
    Log::Error(std::string("Tween completion action failed: ") + e.what());
  }
}
}  // namespace

// [SECTION] Tween

Tween::Tween(float duration) : duration(std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f) {}

Tween& Tween::SetEase(Ease value) {
  ease = value;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  loops = count < 0 ? -1 : std::max(1, count);
  loopType = type;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
  onComplete = std::move(action);
  return *this;
}

Tween& Tween::SetTarget(GameObject* object) {
  target = object;
  return *this;
}

Tween& Tween::SetTarget(Behaviour* behaviour) {
  behaviourTarget = behaviour;
  target = behaviour ? behaviour->gameObject() : nullptr;
  return *this;
}

double Tween::TotalDuration() const {
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(delay) + static_cast<double>(duration) * loops;
}

void Tween::CheckLoops() {
  if (loops < 0 && duration <= 0.0f) {
    Log::Error("Tween: an endless loop of zero duration would never end; it plays once");
    loops = 1;
  }
}

double Tween::Step(double delta) {
  if (!IsActive()) return delta;
  CheckLoops();
  if (!(delta > 0.0)) delta = 0.0;
  const double total = TotalDuration();
  const double next = position + delta;
  if (next + EndTolerance >= total) {
    GoTo(total);
    Finish();
    return std::max(0.0, next - total);
  }
  GoTo(next);
  return 0.0;
}

void Tween::GoTo(double newPosition) {
  const double total = TotalDuration();
  newPosition = std::clamp(newPosition, 0.0, total);
  position = newPosition;
  if (newPosition < delay) {
    // Before the delay: nothing yet, or (played backwards in a sequence) the start value.
    if (started) {
      currentLoop = 0;
      Apply(Evaluate(ResolvedEase(), 0.0f));
    }
    return;
  }
  if (!started) {
    started = true;
    OnStart();
  }
  if (duration <= 0.0f) {
    Apply(1.0f);
    return;
  }
  const double local = newPosition - delay;
  long long loop = static_cast<long long>(std::floor(local / duration));
  double t = local / duration - static_cast<double>(loop);
  if (loops >= 0 && loop >= loops) {
    loop = loops - 1;
    t = 1.0;
  }
  while (currentLoop < loop) {
    OnLoopEnd(loopType == LoopType::Yoyo && currentLoop % 2 == 1);
    ++currentLoop;
  }
  currentLoop = loop;
  const bool reversed = loopType == LoopType::Yoyo && loop % 2 == 1;
  const float progress = static_cast<float>(reversed ? 1.0 - t : t);
  Apply(Evaluate(ResolvedEase(), progress));
}

void Tween::Finish() {
  if (finished) return;
  finished = true;
  RunAction(onComplete);
}

void Tween::Complete() {
  if (!IsActive()) return;
  CheckLoops();
  if (loops < 0) {
    // Endless: the end of the loop it is in.
    const double local = std::max(0.0, position - delay);
    loops = static_cast<int>(std::floor(local / duration)) + 1;
  }
  GoTo(TotalDuration());
  Finish();
}

void Tween::Kill(bool complete) {
  if (complete) Complete();
  killed = true;
}

void Tween::Rewind() {
  if (!started) return;
  if (auto* sequence = dynamic_cast<Sequence*>(this)) sequence->RewindChildren();
  Apply(Evaluate(ResolvedEase(), 0.0f));
  position = 0.0;
  currentLoop = 0;
  finished = false;
}

// [SECTION] Sequence

Sequence::Sequence() : Tween(0.0f) { ease = Ease::Linear; }

bool Sequence::Add(double start, const TweenPtr& tween) {
  if (!tween || tween.get() == this || tween->inSequence) {
    Log::Error("Sequence: a tween can be in one sequence only");
    return false;
  }
  if (IsStarted() || tween->IsStarted()) {
    Log::Error("Sequence: tweens are added before it starts");
    return false;
  }
  tween->CheckLoops();
  if (tween->loops < 0) {
    Log::Error("Sequence: an endless tween inside a sequence plays once");
    tween->loops = 1;
  }
  tween->inSequence = true;
  steps.push_back(Step{start, tween});
  std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.start < b.start; });
  lastStart = start;
  duration = std::max(duration, static_cast<float>(start + tween->TotalDuration()));
  return true;
}

Sequence& Sequence::Append(const TweenPtr& tween) {
  Add(duration, tween);
  return *this;
}

Sequence& Sequence::Join(const TweenPtr& tween) {
  Add(lastStart, tween);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenPtr& tween) {
  Add(std::max(0.0f, atSeconds), tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (IsStarted()) return *this;
  lastStart = duration;
  duration += std::max(0.0f, seconds);
  return *this;
}

namespace {
class CallbackStep : public Tween {
 public:
  explicit CallbackStep(std::function<void()> action) : Tween(0.0f) { OnComplete(std::move(action)); }

 protected:
  void Apply(float) override {}
};
}  // namespace

Sequence& Sequence::AppendCallback(std::function<void()> action) {
  return Append(std::make_shared<CallbackStep>(std::move(action)));
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> action) {
  return Insert(atSeconds, std::make_shared<CallbackStep>(std::move(action)));
}

void Sequence::Apply(float p) { SeekChildren(std::clamp(static_cast<double>(p), 0.0, 1.0) * duration); }

void Sequence::SeekChildren(double at) {
  const bool forward = at >= seekPosition;
  seekPosition = at;
  auto seek = [&](Step& step) {
    Tween& child = *step.tween;
    if (child.killed) return;
    const double local = at - step.start;
    const double total = child.TotalDuration();
    if (local + EndTolerance >= total) {
      // Once at its end it rests there, so a later step on the same value is not overwritten.
      if (child.finished && child.position >= total) return;
      child.GoTo(total);
      child.Finish();
    } else if (local >= 0.0) {
      child.finished = false;
      child.GoTo(local);
    } else if (child.started && child.position > 0.0) {
      // Played back past its start: once to its start value, then it rests.
      child.finished = false;
      child.GoTo(0.0);
    }
  };
  // Earlier steps settle first going forward, later ones first going back, so a step that
  // takes its start value from an earlier one sees that one's end.
  if (forward) {
    for (Step& step : steps) seek(step);
  } else {
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) seek(*it);
  }
}

void Sequence::OnLoopEnd(bool wasReversed) {
  // Play out the loop just left, so its steps end (and their actions run) before the next.
  SeekChildren(wasReversed ? 0.0 : duration);
  if (loopType == LoopType::Restart) RewindChildren();
}

void Sequence::RewindChildren() {
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    if (!it->tween->killed) it->tween->Rewind();
  }
  seekPosition = 0.0;
}

void Sequence::CollectTree(std::vector<Tween*>& out) {
  out.push_back(this);
  for (Step& step : steps) step.tween->CollectTree(out);
}

}  // namespace engine
