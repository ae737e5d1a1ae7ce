#pragma once
// The shared UI motion helpers: button tap, screen slide-in, coin flight, reward piece flight,
// pointing hand, breathing button. Stateless: every operation starts tweens on the element it
// is given (owned by the tween engine from then on) and returns at once. Steps that name no
// easing use the engine's default easing (engine::Tween::defaultEase).
#include <functional>

#include <glm/vec3.hpp>

#include "core/IManager.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
}

class AnimationManager : public engine::Behaviour, public IManager {
 public:
  // Nothing to prepare at start-up.
  void Initialize() override;

  // Squeeze to sizeMultiplier in time/2 and back to 1 in time/2; ends at scale exactly 1.
  void PlayButtonTap(engine::RectTransform* transform, float sizeMultiplier, float time);
  // Shows the screen at anchored position (±2500, 0) (side drawn from the shared random
  // generator: 0 = left, 1 = right) and slides its anchored x to 0 in `time`, eased in-out
  // quartic; then calls onComplete (may be empty).
  void PlayViewLoad(engine::RectTransform* rectTransform, std::function<void()> onComplete, float time);
  // Flies the element's world position to finalPos in `time`, eased out-quartic, after `delay`.
  void PlayCoinAnimation(engine::RectTransform* rectTransform, glm::vec3 finalPos, float time, float delay);
  // Two legs of time/2 each, through midPos to finalPos, after `delay`.
  void PlayDinoPieceAnimation(engine::RectTransform* rectTransform, glm::vec3 midPos, glm::vec3 finalPos, float time,
                              float delay);
  // Endless, linear: anchored x to x0 + amplitude in time/2 and back to x0 in time/2.
  void PlayFingeringAnimation(engine::RectTransform* rectTransform, float amplitude, float time);
  // Endless: scale to sizeMultiplier in time/2 and back to 1 in time/2. Keep the sequence to
  // stop it with StopButtonBreathing.
  engine::SequencePtr PlayButtonBreathing(engine::RectTransform* transform, float sizeMultiplier, float time);
  // Scale exactly 1, and the sequence completed and killed.
  void StopButtonBreathing(engine::RectTransform* transform, const engine::SequencePtr& sequence);
};
