/*
 * Turns a sprite or a texture into one quad and sizes rectangles to their natural size. Image uses
 * DrawnRect for both drawing and alpha hit testing, so the pointer is tested where the sprite
 * appears. RawImage keeps the full rectangle and narrows the texture coordinates in DrawnUv
 * instead.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {
namespace {

void SetSizeWithPinnedAnchors(RectTransform& rect, glm::vec2 size) {
  // With the anchors together, sizeDelta is the size itself and no longer adds to the parent's.
  rect.anchorMax = rect.anchorMin;
  rect.sizeDelta = size;
}

}  // namespace

void Image::SetNativeSize() {
  if (!sprite) return;
  SetSizeWithPinnedAnchors(gameObject()->Rect(), sprite->NaturalSize());
}

Rect Image::DrawnRect(const Rect& rect) const {
  Rect drawn = rect;
  if (preserveAspect && sprite && sprite->rect().width > 0 && sprite->rect().height > 0) {
    float spriteAspect = static_cast<float>(sprite->rect().width) / sprite->rect().height;
    float rectAspect = rect.size.y > 0 ? rect.size.x / rect.size.y : spriteAspect;
    glm::vec2 size = rect.size;
    if (spriteAspect > rectAspect)
      size.y = rect.size.x / spriteAspect;
    else
      size.x = rect.size.y * spriteAspect;
    // The pivot shares out the spare room: a square sprite in a 200 × 100 rectangle is drawn 100 ×
    // 100, and pivot 0.5 moves it 50 in from the left.
    drawn.min = rect.min + (rect.size - size) * sprite->pivot();
    drawn.size = size;
  }
  return drawn;
}

void Image::Populate(const Rect& rect, float, std::vector<UiQuad>& out) {
  if (!sprite || !sprite->texture()) {
    // No sprite gives a plain coloured rectangle; a sprite without a texture draws nothing.
    if (!sprite) AddRectQuad(rect, nullptr, {0, 0, 1, 1}, color, out);
    return;
  }
  AddRectQuad(DrawnRect(rect), sprite->texture().get(), sprite->UvRect(), color, out);
}

bool Image::IsRaycastLocationValid(glm::vec2 local, const Rect& rect) const {
  if (alphaHitTestMinimumThreshold <= 0.0f || !sprite || !sprite->texture()) return true;
  const Rect drawn = DrawnRect(rect);
  if (drawn.size.x <= 0.0f || drawn.size.y <= 0.0f) return false;
  const glm::vec2 uv = (local - drawn.min) / drawn.size;
  // The margins left by preserveAspect do not take the pointer.
  if (uv.x < 0.0f || uv.y < 0.0f || uv.x >= 1.0f || uv.y >= 1.0f) return false;
  const RectInt area = sprite->rect();
  const Texture& texture = *sprite->texture();
  const int x = std::clamp(area.x + static_cast<int>(uv.x * area.width), 0, texture.Width() - 1);
  const int y = std::clamp(area.y + static_cast<int>(uv.y * area.height), 0, texture.Height() - 1);
  return texture.GetPixel(x, y).a >= alphaHitTestMinimumThreshold * 255.0f;
}

void RawImage::SetNativeSize() {
  if (!texture) return;
  SetSizeWithPinnedAnchors(gameObject()->Rect(), {texture->Width() * uvRect.z, texture->Height() * uvRect.w});
}

glm::vec4 RawImage::DrawnUv(glm::vec2 size) const {
  glm::vec4 part = uvRect;
  if (cropToFill && texture && size.x > 0.0f && size.y > 0.0f && part.z > 0.0f && part.w > 0.0f) {
    const float pictureAspect = texture->Width() * part.z / (texture->Height() * part.w);
    const float rectAspect = size.x / size.y;
    if (pictureAspect > rectAspect) {  // wider than the rectangle: cut the sides
      // A 200 × 100 texture over a square has aspects 2 and 1, so half the width is kept and u
      // runs from 0.25 to 0.75.
      const float kept = part.z * rectAspect / pictureAspect;
      part.x += (part.z - kept) * 0.5f;
      part.z = kept;
    } else if (pictureAspect < rectAspect) {  // taller: cut the top and the bottom
      const float kept = part.w * pictureAspect / rectAspect;
      part.y += (part.w - kept) * 0.5f;
      part.w = kept;
    }
  }
  return {part.x, part.y, part.x + part.z, part.y + part.w};
}

void RawImage::Populate(const Rect& rect, float, std::vector<UiQuad>& out) {
  AddRectQuad(rect, texture.get(), DrawnUv(rect.size), color, out);
}

}  // namespace engine
