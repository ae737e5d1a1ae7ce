/*
 * Sizes image rectangles to their content and emits one quad per image, fitted to the aspect ratio
 * if asked.
 */
#include "engine/ui/Image.h"

#include "engine/scene/GameObject.h"

namespace engine {
namespace {

void SetSizeWithPinnedAnchors(RectTransform& rect, glm::vec2 size) {
  // With both anchors at one point, sizeDelta is the whole size, not an addition to the parent's
  // stretch.
  rect.anchorMax = rect.anchorMin;
  rect.sizeDelta = size;
}

}  // namespace

void Image::SetNativeSize() {
  if (!sprite) return;
  SetSizeWithPinnedAnchors(gameObject()->Rect(), sprite->NaturalSize());
}

void Image::Populate(const Rect& rect, float, std::vector<UiQuad>& out) {
  if (!sprite || !sprite->texture()) {
    // No sprite means a plain coloured rectangle; a sprite without a texture draws nothing.
    if (!sprite) AddRectQuad(rect, nullptr, {0, 0, 1, 1}, color, out);
    return;
  }
  Rect drawn = rect;
  if (preserveAspect && sprite->rect().width > 0 && sprite->rect().height > 0) {
    float spriteAspect = static_cast<float>(sprite->rect().width) / sprite->rect().height;
    float rectAspect = rect.size.y > 0 ? rect.size.x / rect.size.y : spriteAspect;
    glm::vec2 size = rect.size;
    // A 200 × 100 sprite in a 100 × 100 rectangle has aspect 2 against 1, so it becomes 100 × 50;
    // the pivot then shares out the spare 50.
    if (spriteAspect > rectAspect) size.y = rect.size.x / spriteAspect;
    else size.x = rect.size.y * spriteAspect;
    drawn.min = rect.min + (rect.size - size) * sprite->pivot();
    drawn.size = size;
  }
  AddRectQuad(drawn, sprite->texture().get(), sprite->UvRect(), color, out);
}

void RawImage::SetNativeSize() {
  if (!texture) return;
  SetSizeWithPinnedAnchors(gameObject()->Rect(),
                           {texture->Width() * uvRect.z, texture->Height() * uvRect.w});
}

void RawImage::Populate(const Rect& rect, float, std::vector<UiQuad>& out) {
  // Turns origin and size into the two opposite corners that the quad takes.
  glm::vec4 uv{uvRect.x, uvRect.y, uvRect.x + uvRect.z, uvRect.y + uvRect.w};
  AddRectQuad(rect, texture.get(), uv, color, out);
}

}  // namespace engine
