/*
 * Makes a copy of a sticker's sprite with its hues turned by index steps of a full circle divided
 * into kCount parts, leaving the source texture untouched.
 */
#include "builder/StickerColours.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"

namespace StickerColours {

std::shared_ptr<engine::Sprite> Recoloured(const std::shared_ptr<engine::Sprite>& sprite, int index) {
  // The % operator keeps the sign of a negative index, so kCount is added before the second one:
  // -1 becomes kCount - 1, and kCount becomes 0.
  index = ((index % kCount) + kCount) % kCount;
  // Index 0 hands back the same sprite, not a copy.
  if (!sprite || !sprite->texture() || index == 0) return sprite;
  // The hue turn about the grey axis (the usual hue-rotation matrix, luminance weights of
  // Rec. 709): every row sums to 1, so greys stay grey.
  const float angle = 2.0f * 3.14159265f * static_cast<float>(index) / kCount;
  const float c = std::cos(angle), s = std::sin(angle);
  const float m[3][3] = {
      {0.213f + 0.787f * c - 0.213f * s, 0.715f - 0.715f * c - 0.715f * s, 0.072f - 0.072f * c + 0.928f * s},
      {0.213f - 0.213f * c + 0.143f * s, 0.715f + 0.285f * c + 0.140f * s, 0.072f - 0.072f * c - 0.283f * s},
      {0.213f - 0.213f * c - 0.787f * s, 0.715f - 0.715f * c + 0.715f * s, 0.072f + 0.928f * c + 0.072f * s}};
  const engine::Texture& source = *sprite->texture();
  // Only the sprite's own part of the texture is copied, so the new sprite's rectangle starts at
  // 0, 0.
  const engine::RectInt r = sprite->rect();
  auto out = engine::Texture::Create(r.width, r.height);
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) {
      const engine::Color32 p = source.GetPixel(r.x + x, r.y + y);
      const float in[3] = {static_cast<float>(p.r), static_cast<float>(p.g), static_cast<float>(p.b)};
      std::uint8_t turned[3];
      for (int k = 0; k < 3; ++k) {
        const float v = m[k][0] * in[0] + m[k][1] * in[1] + m[k][2] * in[2];
        // The turn can leave the byte range: pure red turned by half a circle gives a red of about
        // -146, which would wrap in the cast without the clamp.
        turned[k] = static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
      }
      out->SetPixel(x, y, {turned[0], turned[1], turned[2], p.a});
    }
  out->filterMode = source.filterMode;
  out->Apply();
  return engine::Sprite::Create(out, {0, 0, r.width, r.height}, sprite->pivot(), sprite->pixelsPerUnit());
}

}  // namespace StickerColours
