/*
 * Keeps a texture rectangle valid and derives a sprite's size and texture coordinates from it. The
 * constructor clips once, and the later calculations rely on that.
 */
#include "engine/gfx/Sprite.h"

#include <algorithm>

#include <glm/common.hpp>

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, RectInt rect, glm::vec2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)),
      rect_(rect),
      pivot_(glm::clamp(pivot, glm::vec2(0.0f), glm::vec2(1.0f))),
      pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f) {
  if (texture_) {
    int w = texture_->Width(), h = texture_->Height();
    rect_.x = std::clamp(rect_.x, 0, w);
    rect_.y = std::clamp(rect_.y, 0, h);
    // Uses the x clamped above, so the right edge stays inside: x 80 and width 50 on a texture 100
    // wide leave a width of 20.
    rect_.width = std::clamp(rect_.width, 0, w - rect_.x);
    rect_.height = std::clamp(rect_.height, 0, h - rect_.y);
  }
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, RectInt rect, glm::vec2 pivot,
                                       float pixelsPerUnit) {
  return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, glm::vec2 pivot, float pixelsPerUnit) {
  // The size is read before the texture is moved away; a null texture gives an empty rectangle.
  RectInt rect{0, 0, texture ? texture->Width() : 0, texture ? texture->Height() : 0};
  return Create(std::move(texture), rect, pivot, pixelsPerUnit);
}

// 64 pixels at 200 pixels per unit give 32.
glm::vec2 Sprite::NaturalSize() const { return glm::vec2(rect_.width, rect_.height) * 100.0f / pixelsPerUnit_; }

glm::vec4 Sprite::UvRect() const {
  if (!texture_) return {0, 0, 1, 1};
  float w = static_cast<float>(texture_->Width()), h = static_cast<float>(texture_->Height());
  // Texture sides are at least 1, so nothing divides by zero. With x 16 and width 32 on a width of
  // 64, u runs from 0.25 to 0.75.
  return {rect_.x / w, rect_.y / h, (rect_.x + rect_.width) / w, (rect_.y + rect_.height) / h};
}

}  // namespace engine
