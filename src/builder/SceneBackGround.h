#pragma once
// One entry of the scene chooser's lists: a background of the builder or a saved scene. The
// layout (or the saved-entry template) sets the three elements.
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class Image;
class RawImage;
}  // namespace engine

class SceneBackGround : public engine::Behaviour {
 public:
  engine::Button* button = nullptr;          // the entry's button
  engine::Image* lockImage = nullptr;        // the padlock, drawn while the background is locked
  engine::RawImage* displayImage = nullptr;  // the entry's picture
  engine::Button* spotButton = nullptr;      // saved scenes: make differences of it (may be missing)
};
