#pragma once
// Tweens animate a value of a target object from its value when the tween starts (after its
// delay) to an end value. They are owned by the World's TweenManager once made with Tweens::*,
// stepped once per frame with the frame time, and start advancing on the frame after the one
// they were made in. Hiding the target does not stop them; destroying it kills them (no
// completion action), and kills every sequence that holds a tween on it.
//
//   Complete(): jump to the end, completion actions run.   Kill(): stop, no actions.
//
// A sequence runs tweens on one timeline (Append one after another, Join alongside the last
// one, Insert at a time). Time is never lost: a long frame that ends a step hands the rest of
// its time to the next step.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/tween/Ease.h"

namespace engine {

class Behaviour;
class GameObject;
class Sequence;
class TweenManager;

enum class LoopType {
  Restart,  // each loop starts again from the start value
  Yoyo,     // every other loop plays backwards
};

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  // The easing of every tween that names none; one setting for the whole game.
  static inline Ease defaultEase = Ease::OutQuad;

  explicit Tween(float duration);
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  Tween& SetEase(Ease value);
  Tween& SetDelay(float seconds);
  // loops: 1 = play once, -1 = for ever. An endless loop of no duration is refused (plays once).
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  Tween& OnComplete(std::function<void()> action);
  Tween& SetTarget(GameObject* object);
  // A tween that writes into a behaviour also dies with the behaviour.
  Tween& SetTarget(Behaviour* behaviour);

  void Complete();
  void Kill(bool complete = false);

  // Active: made and neither complete nor killed.
  bool IsActive() const { return !killed && !finished; }
  bool IsComplete() const { return finished; }
  bool IsKilled() const { return killed; }
  // Started: its delay has passed and its start value is taken.
  bool IsStarted() const { return started; }
  GameObject* Target() const { return target; }
  float Duration() const { return duration; }
  float Delay() const { return delay; }
  int Loops() const { return loops; }
  double Elapsed() const { return position; }
  // Delay plus every loop; infinite for endless loops.
  double TotalDuration() const;

  // Advances by `delta` seconds and returns the part of it not used because the tween ended.
  double Step(double delta);

 protected:
  // Takes the start value (once, when the delay has passed).
  virtual void OnStart() {}
  // Shows the value at eased progress p (0 = start, 1 = end; may overshoot).
  virtual void Apply(float p) = 0;
  // Sequences: a loop of the sequence ended.
  virtual void OnLoopEnd(bool wasReversed) { (void)wasReversed; }
  virtual void CollectTree(std::vector<Tween*>& out) { out.push_back(this); }

  Ease ResolvedEase() const { return ease == Ease::Unset ? defaultEase : ease; }
  float duration;
  Ease ease = Ease::Unset;

 private:
  friend class Sequence;
  friend class TweenManager;

  void GoTo(double newPosition);
  void Finish();
  void CheckLoops();
  void Rewind();

  float delay = 0.0f;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  std::function<void()> onComplete;
  GameObject* target = nullptr;
  Behaviour* behaviourTarget = nullptr;

  double position = 0.0;  // on its own timeline, delay included
  long long currentLoop = 0;
  bool started = false;
  bool finished = false;
  bool killed = false;
  bool inSequence = false;
  std::uint64_t createdFrame = 0;
};

using TweenPtr = std::shared_ptr<Tween>;

class Sequence : public Tween {
 public:
  Sequence();  // linear on its own timeline: its tweens keep their own easing

  // Each also takes the Tween& that the setters return: seq->Append(Tweens::Scale(...)->SetEase(e)).
  Sequence& Append(const TweenPtr& tween);
  Sequence& Append(Tween& tween) { return Append(tween.shared_from_this()); }
  // Starts together with the step added last.
  Sequence& Join(const TweenPtr& tween);
  Sequence& Join(Tween& tween) { return Join(tween.shared_from_this()); }
  Sequence& Insert(float atSeconds, const TweenPtr& tween);
  Sequence& Insert(float atSeconds, Tween& tween) { return Insert(atSeconds, tween.shared_from_this()); }
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> action);
  Sequence& InsertCallback(float atSeconds, std::function<void()> action);

 protected:
  void Apply(float p) override;
  void OnLoopEnd(bool wasReversed) override;
  void CollectTree(std::vector<Tween*>& out) override;

 private:
  struct Step {
    double start;
    TweenPtr tween;
  };
  bool Add(double start, const TweenPtr& tween);
  void SeekChildren(double at);
  void RewindChildren();
  friend class Tween;

  std::vector<Step> steps;
  double lastStart = 0.0;
  double seekPosition = 0.0;
};

using SequencePtr = std::shared_ptr<Sequence>;

// Factories for the tweens of the game. Each registers the tween with the current World's
// TweenManager (or logs an error and returns a killed tween when there is none, or no target).
class Tweens {
 public:
  static TweenPtr Scale(GameObject* target, glm::vec3 end, float duration);
  static TweenPtr Scale(GameObject* target, float end, float duration) {
    return Scale(target, glm::vec3(end), duration);
  }
  // World position (screen pixels on an interface canvas).
  static TweenPtr Move(GameObject* target, glm::vec3 end, float duration);
  static TweenPtr AnchorPos(GameObject* target, glm::vec2 end, float duration);
  static TweenPtr AnchorPosX(GameObject* target, float endX, float duration);
  static TweenPtr AnchorPosY(GameObject* target, float endY, float duration);
  static TweenPtr LocalMoveX(GameObject* target, float endX, float duration);
  // Any float behind a getter and a setter (alpha of an image, a colour channel...).
  static TweenPtr Float(GameObject* target, std::function<float()> get, std::function<void(float)> set, float end,
                        float duration);
  // Shakes about the start value and ends exactly on it. vibrato = half-swings, elasticity
  // 0..1 = how far it swings back past the start.
  static TweenPtr PunchScale(GameObject* target, glm::vec3 punch, float duration, int vibrato = 10,
                             float elasticity = 1.0f);
  static TweenPtr PunchPosition(GameObject* target, glm::vec2 punch, float duration, int vibrato = 10,
                                float elasticity = 1.0f);
  static SequencePtr MakeSequence();

  // Per target: tweens made on that object, and sequences given it with SetTarget (a sequence
  // has no target of its own). Return how many.
  static int Complete(GameObject* target);
  static int Kill(GameObject* target, bool complete = false);
  static bool IsTweening(const GameObject* target);
};

}  // namespace engine
