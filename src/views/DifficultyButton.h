#pragma once
// A difficulty or puzzle-size button and the image that shows whether it is chosen.
namespace engine {
class Button;
class Image;
}  // namespace engine

struct DifficultyButton {
  engine::Button* button = nullptr;
  engine::Image* image = nullptr;
};
