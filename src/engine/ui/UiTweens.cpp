/*
 * Builds tweens that read and write an element's alpha in place, with one template serving
 * graphics, canvas groups and shadows.
 */
#include "engine/ui/UiTweens.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

template <typename Element>
TweenPtr AlphaTween(Element* element, float* alpha, float end, float duration) {
  if (!element) return Tweens::Float(nullptr, nullptr, nullptr, end, duration);
  TweenPtr tween = Tweens::Float(
      element->gameObject(), [alpha] { return *alpha; }, [alpha](float a) { *alpha = a; }, end, duration);
  // The getter and setter hold a pointer into the element, so the tween must not outlive it.
  tween->SetTarget(static_cast<Behaviour*>(element));
  return tween;
}

}  // namespace

// The null test comes before the member's address is taken; AlphaTween then gets two nulls and
// passes no accessors on.
TweenPtr TweenAlpha(Graphic* graphic, float end, float duration) {
  return AlphaTween(graphic, graphic ? &graphic->color.a : nullptr, end, duration);
}

TweenPtr TweenAlpha(CanvasGroup* group, float end, float duration) {
  return AlphaTween(group, group ? &group->alpha : nullptr, end, duration);
}

TweenPtr TweenAlpha(Shadow* effect, float end, float duration) {
  return AlphaTween(effect, effect ? &effect->effectColor.a : nullptr, end, duration);
}

}  // namespace engine
