// Sprite: a rectangle of a texture with a pivot and a pixels-per-unit scale.
#pragma once

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/gfx/Texture.h"

namespace engine {

// A rectangle in texture pixels: x from the left, y from the bottom.
struct RectInt {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const RectInt&, const RectInt&) = default;
};

class Sprite {
 public:
  Sprite(std::shared_ptr<Texture> texture, RectInt rect, glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

  // A sprite of a rectangle of the texture; the rectangle is clipped to the texture, the
  // pivot (0..1 of the rectangle) clamped, and pixels per unit kept above zero.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, RectInt rect, glm::vec2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f);
  // A sprite covering the whole texture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, glm::vec2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  RectInt rect() const { return rect_; }
  glm::vec2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }

  // Size shown at its natural size, in interface units: pixels × 100 ÷ pixels per unit.
  glm::vec2 NaturalSize() const;
  // The rectangle as texture coordinates: (u min, v min, u max, v max), v up from the bottom.
  glm::vec4 UvRect() const;

 private:
  std::shared_ptr<Texture> texture_;
  RectInt rect_;
  glm::vec2 pivot_;
  float pixelsPerUnit_;
};

}  // namespace engine
