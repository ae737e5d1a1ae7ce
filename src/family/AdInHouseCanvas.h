#pragma once
// Puts the promotion picture on the promotion canvas's image when that canvas first starts.
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
}

class AdInHouseCanvas : public engine::Behaviour {
 public:
  engine::Image* myImage = nullptr;

 protected:
  // The whole picture, pivot at its centre; nothing while there is no picture.
  void Start() override;
};
