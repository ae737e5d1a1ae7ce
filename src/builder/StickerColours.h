#pragma once
// The colours a sticker can take: its own, then its hues turned by a quarter, a half and three
// quarters of the colour wheel (greys, black and white stay as they are; brightness is kept).
#include <memory>

namespace engine {
class Sprite;
}

namespace StickerColours {

inline constexpr int kCount = 4;

// `sprite` in colour `index` (0 … kCount − 1; 0 is the sprite itself): a new texture of the
// sprite's rectangle with every pixel's hue turned, the same pivot and pixels per unit.
std::shared_ptr<engine::Sprite> Recoloured(const std::shared_ptr<engine::Sprite>& sprite, int index);

}  // namespace StickerColours
