#pragma once
// The banner over a press-and-hold button: "press for N seconds to open", in the current
// language.
#include "engine/scene/Behaviour.h"

namespace engine {
class Text;
}

class PressLongBanner : public engine::Behaviour {
 public:
  engine::Text* _bannerText = nullptr;

  // Shows or hides the banner's object.
  void EnableBanner(bool value);
  // "press_for" + " " + seconds + " " + "seconds_to_open", with the language's font.
  void UpdateTextLocalization(int seconds);
};
