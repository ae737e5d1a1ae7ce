#pragma once
// The tap handler of one picture of the board: turns a press on the picture into picture pixel
// coordinates (x from the left, y from the bottom) and asks the board's detector about them.
// The picture's layout rectangle has its pivot at the centre.
#include "engine/input/PointerEvents.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class RawImage;
}
class DifferenceImages;

class Touch : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  engine::RawImage* rawImage = nullptr;
  DifferenceImages* _differenceImages = nullptr;

  void OnPointerDown(const engine::PointerEvent& event) override;
};
