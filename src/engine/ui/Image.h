// Image: a sprite (or a plain colour when it has none) stretched over its rectangle, tinted by
// its colour. RawImage: a whole texture, or the part of it given by uvRect.
#pragma once

#include <memory>

#include "engine/gfx/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  // Shrinks the drawn sprite inside the rectangle to keep the sprite's aspect ratio.
  bool preserveAspect = false;
  // Above 0, only the sprite's pixels at least this opaque take the pointer (a shaped piece is
  // hit on what is drawn of it, not on its rectangle); 0, the whole rectangle does.
  float alphaHitTestMinimumThreshold = 0.0f;

  // Pins the anchors together and sizes the rectangle to the sprite's natural size
  // (pixels × 100 ÷ pixels per unit). Nothing without a sprite.
  void SetNativeSize();

  void Populate(const Rect& rect, float pixelScale, std::vector<UiQuad>& out) override;
  bool IsRaycastLocationValid(glm::vec2 local, const Rect& rect) const override;

 private:
  // Where the sprite is drawn inside `rect` (all of it unless the aspect is preserved).
  Rect DrawnRect(const Rect& rect) const;
};

class RawImage : public Graphic {
 public:
  std::shared_ptr<Texture> texture;
  // x, y, width, height in texture coordinates (v up from the bottom).
  glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
  // When set, the picture is never stretched: it covers the rectangle at its own shape and the
  // part that overflows is cut off evenly on both sides (of the part uvRect gives).
  bool cropToFill = false;

  // The texture coordinates drawn over `size` (x0, y0, x1, y1): uvRect, cut to the shape of
  // `size` when cropToFill is set.
  glm::vec4 DrawnUv(glm::vec2 size) const;

  // Sizes the rectangle to the texture's pixels covered by uvRect.
  void SetNativeSize();

  void Populate(const Rect& rect, float pixelScale, std::vector<UiQuad>& out) override;
};

}  // namespace engine
