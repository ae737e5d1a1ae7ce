#pragma once
// Building blocks of the screens' layouts: the interface sprites of data/sprites (loaded once
// per kit), the fonts, and small helpers that place images, buttons, labels and stretchable
// panels in reference units (1920 × 1080).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/gfx/Color.h"

namespace engine {
class Button;
class Font;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

class RefusalSign;

namespace app {

class UiKit {
 public:
  // The sprite data/sprites/NAME.png; null (logged) when it does not load.
  std::shared_ptr<engine::Sprite> Sprite(const std::string& name);
  // A white rounded rectangle of w × h pixels with corners of `radius`, to be tinted.
  std::shared_ptr<engine::Sprite> RoundedSprite(int w, int h, int radius);
  // The font of every interface text (Latin, Cyrillic and Vietnamese alike).
  std::shared_ptr<engine::Font> Font();
  // The fonts the localization manager hands out: entry 0 all languages, entry 1 Russian.
  std::vector<std::shared_ptr<engine::Font>> LanguageFonts();

  // An object centred on `position` (from the parent's centre) with the given size.
  static engine::GameObject* Place(engine::GameObject& parent, const std::string& name, glm::vec2 position,
                                   glm::vec2 size);
  // An object stretched over its parent.
  static engine::GameObject* Stretch(engine::GameObject& parent, const std::string& name);

  engine::Image* Picture(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                         glm::vec2 position, glm::vec2 size);
  // A button drawn with `sprite`; its label (if any) is a child text named "Label".
  engine::Button* SpriteButton(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                               glm::vec2 position, glm::vec2 size);
  engine::Text* Label(engine::GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                      int fontSize, engine::Color color = {1.0f, 1.0f, 1.0f, 1.0f});
  // A sprite drawn as nine pieces: the corners keep `border` pixels, the edges and the centre
  // stretch to `size`.
  engine::GameObject* SlicedPanel(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                                  int border, glm::vec2 position, glm::vec2 size);
  // A see-through dark layer over the whole parent that also takes every touch beneath a pop-up.
  engine::GameObject* Dim(engine::GameObject& parent);
  // A pop-up's card: the screen dimmed behind it and the framed `panelSprite`, centred and `size`
  // large.
  engine::GameObject* PopupCard(engine::GameObject& root, glm::vec2 size, const std::string& panelSprite = "panel");
  // The close cross at the card's top-right corner: `side` units square, its centre `inset`
  // units in from both edges.
  engine::Button* CloseCross(engine::GameObject& card, glm::vec2 cardSize, float inset = 70.0f, float side = 150.0f);
  // The refusal sign on `target` (the element that shakes): a no-entry mark `side` units square
  // at `position` from the target's centre, hidden until a refusal.
  RefusalSign* RefusalMark(engine::GameObject& target, glm::vec2 position = {0.0f, 0.0f}, float side = 130.0f);

 private:
  std::map<std::string, std::shared_ptr<engine::Sprite>> sprites;
  std::shared_ptr<engine::Font> font;
};

}  // namespace app
