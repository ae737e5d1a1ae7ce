#pragma once
// Pictures of the game scenes (the jigsaw's knob template, the shipped spot-the-difference
// pairs) read from the assets folder.
#include <memory>
#include <string>

namespace engine {
class Texture;
}  // namespace engine

namespace app {

// The picture at `relative` in the assets folder; null (with an error line naming `owner`)
// when it is missing or cannot be read. An empty path gives null quietly.
std::shared_ptr<engine::Texture> LoadAssetTexture(const std::string& relative, const std::string& owner);

}  // namespace app
