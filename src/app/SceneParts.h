#pragma once
// Small pieces shared by the game scenes (the jigsaw board and the spot-the-difference boards):
// pictures from the assets folder and layout rectangles placed by anchor.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace engine {
class GameObject;
class Sprite;
class Texture;
}  // namespace engine

namespace app {

// The picture at `relative` in the assets folder; null (with an error line naming `owner`)
// when it is missing or cannot be read. An empty path gives null quietly.
std::shared_ptr<engine::Texture> LoadAssetTexture(const std::string& relative, const std::string& owner);
std::shared_ptr<engine::Sprite> LoadAssetSprite(const std::string& relative, const std::string& owner);

// A child whose anchors both sit at `anchor` in its parent, at `position` from it, of `size`.
engine::GameObject* PlaceAnchored(engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                                  glm::vec2 position, glm::vec2 size);

}  // namespace app
