#pragma once
// The promotion pop-up: the promoted app's picture, "try our new game", and three choices.
// Now opens the app's link behind the parental gate, Never refuses the promotion for good,
// Later and Close only hide the pop-up. No button plays a sound or a tap animation.
//
// Each showing puts the current picture and texts on the pop-up and starts the pointing hand
// (30 units left and back each second) and the breathing Now button (to 1.25 and back each
// second). Hiding stops both and puts the hand back where it rests and the button at scale 1,
// so showings never pile loops up on the same elements.
//
// The behaviour sits on the object that the pop-up's showing and hiding switch (the
// promotion canvas's own object).
#include <memory>

#include <glm/vec2.hpp>

#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
class Texture;
}  // namespace engine

class AdInHouseUI : public engine::Behaviour {
 public:
  static constexpr float kHandAmplitude = -30.0f;
  static constexpr float kHandTime = 1.0f;
  static constexpr float kBreathingSize = 1.25f;
  static constexpr float kBreathingTime = 1.0f;

  // [SECTION] Scene data
  engine::Button* _nowButton = nullptr;
  engine::Button* _laterButton = nullptr;
  engine::Button* _neverButton = nullptr;
  engine::Button* _closeButton = nullptr;
  engine::Image* _showImage = nullptr;
  engine::Text* _neverText = nullptr;
  engine::Text* _nowText = nullptr;
  engine::Text* _laterText = nullptr;
  engine::Text* _tryNewGameText = nullptr;
  engine::RectTransform* _hand = nullptr;

  // [SECTION] State
  std::shared_ptr<engine::Texture> tex;  // the picture shown

  // The promotion's picture on `_showImage` (whole picture, pivot at the centre, 100 px/unit).
  void LoadShowImage();
  // "never", "now", "later", "trynewgame" in the current language, with its font.
  void UpdateLocalizationText();
  // The parental gate, then (right answer only) the promotion's link and the promotion
  // marked as acted on; the pop-up hides at once either way.
  void Now_Clicked();
  // The promotion marked as acted on (saved with the next save); the pop-up hides.
  void Never_Clicked();
  void Later_Clicked();
  void HideInHouseAd();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void StopLoops();
  glm::vec2 handRest{0.0f, 0.0f};  // the hand's anchored position before any loop
  engine::SequencePtr breathing;
};
