/*
 * Builds the tweens behind the Tweens factories and runs them frame by frame. A factory pairs a
 * getter and a setter on the target, wraps them in a value or punch tween, and Register puts that
 * in the list of the target's World. Step then advances the listed tweens, except those that have
 * joined a sequence, which are driven by the sequence and leave the list. Killing or completing
 * only marks a tween; the next Step removes it.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Moves a value from where it stands when the delay has passed to a fixed end, so a tween queued
// behind another picks up the value that one left.
template <typename T>
class ValueTween : public Tween {
 public:
  ValueTween(std::function<T()> get, std::function<void(T)> set, T end, float duration)
      : Tween(duration), get(std::move(get)), set(std::move(set)), end(end) {}

 protected:
  // Read once: rewinding leaves the tween started, so later loops replay from this same value.
  void OnStart() override { start = get(); }
  void Apply(float p) override { set(p >= 1.0f ? end : start + (end - start) * p); }

 private:
  std::function<T()> get;
  std::function<void(T)> set;
  T end;
  T start{};
};

// Swings a value around its start by a fading share of punch. With vibrato 10 the first peak is at
// p = 0.05 with swing 0.95, so a punch of 0.2 on a start of 1 reaches 1.19.
template <typename T>
class PunchTween : public Tween {
 public:
  PunchTween(std::function<T()> get, std::function<void(T)> set, T punch, float duration, int vibrato, float elasticity)
      : Tween(duration),
        get(std::move(get)),
        set(std::move(set)),
        punch(punch),
        vibrato(std::max(1, vibrato)),
        elasticity(std::clamp(elasticity, 0.0f, 1.0f)) {
    // Keeps the game-wide default ease from bending the swings; Apply shapes the motion itself.
    ease = Ease::Linear;
  }

 protected:
  void OnStart() override { start = get(); }
  void Apply(float p) override {
    // An ease that overshoots also lands here, so p outside 0..1 shows the start value instead of
    // a swing with a negative or growing amplitude.
    if (p <= 0.0f || p >= 1.0f) {
      set(start);
      return;
    }
    // Half-swings of a sine whose amplitude falls linearly to zero; swings back past the start
    // are scaled by the elasticity.
    float swing = std::sin(p * static_cast<float>(vibrato) * 3.14159265358979f) * (1.0f - p);
    // With vibrato 10 and elasticity 0.5, p = 0.15 gives -0.85, softened to -0.425.
    if (swing < 0.0f) swing *= elasticity;
    set(start + punch * swing);
  }

 private:
  std::function<T()> get;
  std::function<void(T)> set;
  T punch;
  int vibrato;
  float elasticity;
  T start{};
};

// A tween runs in its target's World, which kills it when the target is destroyed.
TweenPtr Register(TweenPtr tween, GameObject* target) {
  tween->SetTarget(target);
  World* world = target ? target->GetWorld() : nullptr;
  if (!world) {
    Log::Error(!target ? "Tween without a target ignored" : "Tween on an object outside a World ignored");
    // The caller still gets a tween to chain setters on. Killed, it never reads or writes its
    // value, though in a sequence it still takes up its duration.
    tween->Kill();
    return tween;
  }
  world->Tweens().Add(tween);
  return tween;
}

template <typename T>
struct Access {
  std::function<T()> get;
  std::function<void(T)> set;
};

// A null o is only captured here: Register kills the tween before either function can run. For a
// real object the raw pointer relies on OnDestroyed killing the tween when the object goes.
Access<glm::vec3> ScaleOf(GameObject* o) {
  return {[o] { return o->Rect().localScale; }, [o](glm::vec3 v) { o->Rect().localScale = v; }};
}

Access<glm::vec2> AnchoredPositionOf(GameObject* o) {
  return {[o] { return o->Rect().anchoredPosition; }, [o](glm::vec2 v) { o->Rect().anchoredPosition = v; }};
}

template <typename T>
TweenPtr MakeValue(GameObject* target, Access<T> access, T end, float duration) {
  return Register(std::make_shared<ValueTween<T>>(std::move(access.get), std::move(access.set), end, duration), target);
}

template <typename T>
TweenPtr MakePunch(GameObject* target, Access<T> access, T punch, float duration, int vibrato, float elasticity) {
  return Register(std::make_shared<PunchTween<T>>(std::move(access.get), std::move(access.set), punch, duration,
                                                  vibrato, elasticity),
                  target);
}

}  // namespace

// [SECTION] Factories

TweenPtr Tweens::Scale(GameObject* target, glm::vec3 end, float duration) {
  return MakeValue(target, ScaleOf(target), end, duration);
}

TweenPtr Tweens::Move(GameObject* target, glm::vec3 end, float duration) {
  return MakeValue<glm::vec3>(target,
                              {[target] { return target->Rect().WorldPosition(); },
                               [target](glm::vec3 v) { target->Rect().SetWorldPosition(v); }},
                              end, duration);
}

TweenPtr Tweens::AnchorPos(GameObject* target, glm::vec2 end, float duration) {
  return MakeValue(target, AnchoredPositionOf(target), end, duration);
}

// Writes x alone, so it can run alongside AnchorPosY on the same object, while AnchorPos writes
// both axes.
TweenPtr Tweens::AnchorPosX(GameObject* target, float endX, float duration) {
  return MakeValue<float>(target,
                          {[target] { return target->Rect().anchoredPosition.x; },
                           [target](float v) { target->Rect().anchoredPosition.x = v; }},
                          endX, duration);
}

TweenPtr Tweens::AnchorPosY(GameObject* target, float endY, float duration) {
  return MakeValue<float>(target,
                          {[target] { return target->Rect().anchoredPosition.y; },
                           [target](float v) { target->Rect().anchoredPosition.y = v; }},
                          endY, duration);
}

TweenPtr Tweens::LocalMoveX(GameObject* target, float endX, float duration) {
  return MakeValue<float>(target,
                          {[target] { return target->Rect().LocalPosition().x; },
                           [target](float v) {
                             // Reads y afresh on each write, so a change made to it elsewhere
                             // during the tween is kept.
                             target->Rect().SetLocalPosition({v, target->Rect().LocalPosition().y});
                           }},
                          endX, duration);
}

TweenPtr Tweens::Float(GameObject* target, std::function<float()> get, std::function<void(float)> set, float end,
                       float duration) {
  if (!get || !set) {
    Log::Error("Float tween without a getter and a setter ignored");
    auto inert = std::make_shared<ValueTween<float>>([] { return 0.0f; }, [](float) {}, end, duration);
    inert->Kill();
    return inert;
  }
  return MakeValue<float>(target, {std::move(get), std::move(set)}, end, duration);
}

TweenPtr Tweens::PunchScale(GameObject* target, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  return MakePunch(target, ScaleOf(target), punch, duration, vibrato, elasticity);
}

TweenPtr Tweens::PunchPosition(GameObject* target, glm::vec2 punch, float duration, int vibrato, float elasticity) {
  return MakePunch(target, AnchoredPositionOf(target), punch, duration, vibrato, elasticity);
}

// Fill the sequence before its first step on the next frame: an empty one has zero length, so it
// would finish there, and Add refuses steps once it has started.
SequencePtr Tweens::MakeSequence() {
  auto sequence = std::make_shared<Sequence>();
  if (TweenManager* manager = TweenManager::Current()) {
    manager->Add(sequence);
  } else {
    Log::Error("Sequence made outside a World ignored");
    sequence->Kill();
  }
  return sequence;
}

// Looks only in the current World's list; with no current World the result is 0.
int Tweens::Complete(GameObject* target) {
  TweenManager* manager = TweenManager::Current();
  return manager ? manager->Complete(target) : 0;
}

int Tweens::Kill(GameObject* target, bool complete) {
  TweenManager* manager = TweenManager::Current();
  return manager ? manager->Kill(target, complete) : 0;
}

bool Tweens::IsTweening(const GameObject* target) {
  TweenManager* manager = TweenManager::Current();
  return manager && manager->IsTweening(target);
}

// [SECTION] Manager

TweenManager* TweenManager::Current() {
  World* world = World::Current();
  return world ? &world->Tweens() : nullptr;
}

// The frame stamp makes Step pass over the tween for the rest of this frame: one added in frame 5
// first moves in frame 6.
void TweenManager::Add(const TweenPtr& tween) {
  tween->createdFrame = Time::FrameCount();
  tweens.push_back(tween);
}

void TweenManager::Step(float deltaSeconds) {
  const std::uint64_t frame = Time::FrameCount();
  // Tweens made by completion actions during this pass wait for the next frame.
  const std::size_t count = tweens.size();
  // Goes by index because a completion action may add tweens and make the vector reallocate.
  for (std::size_t i = 0; i < count; ++i) {
    Tween* tween = tweens[i].get();
    // A tween in a sequence would advance twice if it were stepped here too. The active test also
    // catches tweens killed by an action earlier in this pass.
    if (tween->inSequence || !tween->IsActive() || tween->createdFrame == frame) continue;
    tween->Step(deltaSeconds);
  }
  // Erased after the loop so that indices hold during it. A tween that joined a sequence lives on
  // through the pointer in the sequence's steps.
  std::erase_if(tweens, [](const TweenPtr& t) { return t->inSequence || !t->IsActive(); });
}

// Ends the target's tweens in the order they were added. Tweens inside a sequence are passed over
// even when their own target matches, and a null target matches sequences that were given none.
int TweenManager::Complete(const GameObject* target) {
  int done = 0;
  const std::size_t count = tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    // This copy keeps the tween alive while Complete runs its action.
    TweenPtr tween = tweens[i];
    if (tween->inSequence || !tween->IsActive() || tween->Target() != target) continue;
    tween->Complete();
    ++done;
  }
  return done;
}

int TweenManager::Kill(const GameObject* target, bool complete) {
  int done = 0;
  // Taken up front, so with complete set, a tween that a completion action starts on the same
  // target is not killed along with the old ones.
  const std::size_t count = tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    TweenPtr tween = tweens[i];
    if (tween->inSequence || !tween->IsActive() || tween->Target() != target) continue;
    tween->Kill(complete);
    ++done;
  }
  return done;
}

// True as well for a tween still waiting out its delay or made this frame.
bool TweenManager::IsTweening(const GameObject* target) const {
  return std::any_of(tweens.begin(), tweens.end(),
                     [&](const TweenPtr& t) { return !t->inSequence && t->IsActive() && t->Target() == target; });
}

// Runs no completion actions. Pointers held elsewhere to the listed tweens will report them as
// killed.
void TweenManager::KillAll() {
  for (auto& tween : tweens) tween->Kill();
  tweens.clear();
}

// Compares the pointers by address and never follows them. Hits are only marked, so the list keeps
// its size until the next Step.
void TweenManager::OnDestroyed(const std::unordered_set<const GameObject*>& objects,
                               const std::unordered_set<const Behaviour*>& behaviours) {
  std::vector<Tween*> tree;
  for (auto& tween : tweens) {
    tree.clear();
    // Gathers the tween and, for a sequence, everything nested in it. If a sequence holds A on one
    // object and B on another, destroying the first object kills A, B and the sequence.
    tween->CollectTree(tree);
    // A sequence goes as a whole: its completion action most likely touches the same objects.
    const bool hit = std::any_of(tree.begin(), tree.end(), [&](const Tween* t) {
      // The null checks keep a sequence without a target from matching by itself.
      return (t->target && objects.count(t->target)) || (t->behaviourTarget && behaviours.count(t->behaviourTarget));
    });
    if (hit) {
      for (Tween* t : tree) t->killed = true;
    }
  }
}

// A sequence counts as one however many steps it holds. The list's size would not do, since ended
// tweens stay in it until the next Step.
std::size_t TweenManager::ActiveCount() const {
  return static_cast<std::size_t>(
      std::count_if(tweens.begin(), tweens.end(), [](const TweenPtr& t) { return !t->inSequence && t->IsActive(); }));
}

}  // namespace engine
