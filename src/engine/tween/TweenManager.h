// TweenManager: the tweens of one World, stepped once per frame (World::Tweens()).
#pragma once

#include <cstddef>
#include <unordered_set>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Behaviour;
class GameObject;

class TweenManager {
 public:
  static TweenManager* Current();  // the current World's

  void Add(const TweenPtr& tween);
  void Step(float deltaSeconds);

  int Complete(const GameObject* target);
  int Kill(const GameObject* target, bool complete = false);
  bool IsTweening(const GameObject* target) const;
  void KillAll();
  // Kills (no actions) every tween, also inside sequences, that writes into these.
  void OnDestroyed(const std::unordered_set<const GameObject*>& objects,
                   const std::unordered_set<const Behaviour*>& behaviours);
  std::size_t ActiveCount() const;

 private:
  std::vector<TweenPtr> tweens;
};

}  // namespace engine
