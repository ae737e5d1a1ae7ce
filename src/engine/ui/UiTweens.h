// Alpha tweens of interface elements, on the engine's tweens. The tween's target is the
// element's object (so Tweens::Kill/Complete of that object reach it) and it dies with the
// element itself.
#pragma once

#include "engine/tween/Tween.h"

namespace engine {

class Graphic;
class CanvasGroup;
class Shadow;

// Image, RawImage, Text: the colour's alpha.
TweenPtr TweenAlpha(Graphic* graphic, float end, float duration);
TweenPtr TweenAlpha(CanvasGroup* group, float end, float duration);
// Shadow or Outline: the effect colour's alpha.
TweenPtr TweenAlpha(Shadow* effect, float end, float duration);

}  // namespace engine
