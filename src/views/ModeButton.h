#pragma once
// One mode entry of the mode menu: the icon that opens the mode, and its title.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

struct ModeButton {
  std::int32_t modeType = 0;                         // the EMode value this entry opens
  engine::Button* button = nullptr;                  // the clickable icon
  engine::Image* image = nullptr;                    // shows the icon sprite
  std::shared_ptr<engine::Sprite> iconWithoutTitle;  // the icon, with no words painted in
  engine::Text* titleText = nullptr;                 // the title drawn over it, in every language
  std::string localizationKeys;                      // language file key of the title
};
