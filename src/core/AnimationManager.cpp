/*
 * Builds short UI motions out of engine tweens. Each Play method first passes its element through
 * TargetOf, which yields the game object to animate or logs an error, then chains its steps into a
 * sequence or starts a single tween. No state is kept between calls, so a caller that wants to
 * stop the breathing loop has to hold on to the sequence it gets back.
 */
#include "core/AnimationManager.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Random.h"

namespace {

// Null comes back both for a null transform and for one without a game object; the operation name
// tells the log which motion was asked for.
engine::GameObject* TargetOf(engine::RectTransform* transform, const char* operation) {
  engine::GameObject* object = transform ? transform->gameObject() : nullptr;
  if (!object) engine::Log::Error(std::string("AnimationManager: ") + operation + " without an element");
  return object;
}

}  // namespace

void AnimationManager::Initialize() {}

void AnimationManager::PlayButtonTap(engine::RectTransform* transform, float sizeMultiplier, float time) {
  engine::GameObject* button = TargetOf(transform, "PlayButtonTap");
  if (!button) return;
  auto sequence = engine::Tweens::MakeSequence();
  sequence->Append(engine::Tweens::Scale(button, glm::vec3(sizeMultiplier), time / 2.0f))
      .Append(engine::Tweens::Scale(button, glm::vec3(1.0f), time / 2.0f));
  // Writes the scale once more at the end so that it rests at exactly 1, whatever the last tween
  // step left. With sizeMultiplier 0.9 and time 0.2, the button reaches 0.9 after 0.1 and is back
  // at 1 after 0.2.
  sequence->SetTarget(button).OnComplete([transform] { transform->localScale = glm::vec3(1.0f); });
}

void AnimationManager::PlayViewLoad(engine::RectTransform* rectTransform, std::function<void()> onComplete,
                                    float time) {
  engine::GameObject* screen = TargetOf(rectTransform, "PlayViewLoad");
  if (!screen) {
    // Callers may be waiting for the callback to continue, so it runs even when there is nothing
    // to slide.
    if (onComplete) onComplete();
    return;
  }
  const float side = engine::Random::Range(0, 2) == 0 ? -2500.0f : 2500.0f;
  // The screen is moved aside before it is activated, so it doesn't show at its old position
  // first.
  rectTransform->anchoredPosition = glm::vec2(side, 0.0f);
  screen->SetActive(true);
  auto sequence = engine::Tweens::MakeSequence();
  sequence->Append(engine::Tweens::AnchorPosX(screen, 0.0f, time));
  sequence->SetEase(engine::Ease::InOutQuart).SetTarget(screen);
  if (!sequence->IsActive()) {
    // No tween engine to run it (logged there): land at once, so the screen still opens.
    rectTransform->anchoredPosition.x = 0.0f;
    if (onComplete) onComplete();
    return;
  }
  if (onComplete) sequence->OnComplete(std::move(onComplete));
}

void AnimationManager::PlayCoinAnimation(engine::RectTransform* rectTransform, glm::vec3 finalPos, float time,
                                         float delay) {
  engine::GameObject* coin = TargetOf(rectTransform, "PlayCoinAnimation");
  if (!coin) return;
  engine::Tweens::Move(coin, finalPos, time)->SetEase(engine::Ease::OutQuart).SetDelay(delay);
}

void AnimationManager::PlayDinoPieceAnimation(engine::RectTransform* rectTransform, glm::vec3 midPos,
                                              glm::vec3 finalPos, float time, float delay) {
  engine::GameObject* piece = TargetOf(rectTransform, "PlayDinoPieceAnimation");
  if (!piece) return;
  auto sequence = engine::Tweens::MakeSequence();
  sequence->Append(engine::Tweens::Move(piece, midPos, time / 2.0f))
      .Append(engine::Tweens::Move(piece, finalPos, time / 2.0f));
  // The delay belongs to the whole sequence: it comes before the first leg, not between the two.
  sequence->SetDelay(delay).SetTarget(piece);
}

void AnimationManager::PlayFingeringAnimation(engine::RectTransform* rectTransform, float amplitude, float time) {
  engine::GameObject* hand = TargetOf(rectTransform, "PlayFingeringAnimation");
  if (!hand) return;
  // The resting x is read at the call, so start this while the hand is at rest. With x0 = 100 and
  // amplitude 40, it swings between 100 and 140.
  const float x0 = rectTransform->anchoredPosition.x;
  auto sequence = engine::Tweens::MakeSequence();
  sequence->Append(engine::Tweens::AnchorPosX(hand, x0 + amplitude, time / 2.0f))
      .Append(engine::Tweens::AnchorPosX(hand, x0, time / 2.0f));
  sequence->SetEase(engine::Ease::Linear).SetLoops(-1).SetTarget(hand);
}

engine::SequencePtr AnimationManager::PlayButtonBreathing(engine::RectTransform* transform, float sizeMultiplier,
                                                          float time) {
  engine::GameObject* button = TargetOf(transform, "PlayButtonBreathing");
  if (!button) return nullptr;
  auto sequence = engine::Tweens::MakeSequence();
  sequence->Append(engine::Tweens::Scale(button, glm::vec3(sizeMultiplier), time / 2.0f))
      .Append(engine::Tweens::Scale(button, glm::vec3(1.0f), time / 2.0f));
  sequence->SetLoops(-1).SetTarget(button);
  return sequence;
}

void AnimationManager::StopButtonBreathing(engine::RectTransform* transform, const engine::SequencePtr& sequence) {
  // Transform and sequence are checked separately, so the scale is reset even if no sequence was
  // kept.
  if (transform) transform->localScale = glm::vec3(1.0f);
  if (sequence) sequence->Kill(true);
}
