// Graphic: base of the drawn interface elements (Image, RawImage, Text).
//
// A graphic fills its object's layout rectangle. It is drawn when it is active (object
// shown, behaviour enabled) and hit by the pointer when raycastTarget is set as well.
// Effects on the same object (Shadow, Outline) are drawn behind it, in the order added.
#pragma once

#include <array>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/gfx/Color.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"

namespace engine {

// One textured quad in the element's local space.
struct UiQuad {
  Texture* texture = nullptr;        // null: solid colour
  std::array<glm::vec2, 4> corners;  // bottom-left, bottom-right, top-right, top-left
  glm::vec4 uv{0, 0, 1, 1};
  Color color;
};

class Graphic : public Behaviour {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  // Tint that a control puts over the colour (a button's pressed or disabled look).
  Color stateTint = Color::White();

  // The quads that fill `rect` (local space); pixelScale = screen pixels per local unit.
  virtual void Populate(const Rect& rect, float pixelScale, std::vector<UiQuad>& out) = 0;
  // Whether a pointer at `local` (a point of `rect`, local space) hits the graphic; every point
  // of the rectangle does unless a graphic says otherwise.
  virtual bool IsRaycastLocationValid(glm::vec2 local, const Rect& rect) const;

  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }

 protected:
  static void AddRectQuad(const Rect& rect, Texture* texture, glm::vec4 uv, const Color& color,
                          std::vector<UiQuad>& out);
};

// A drop shadow: a copy of the graphic in effectColor, moved by effectDistance (local units).
class Shadow : public Behaviour {
 public:
  Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
  glm::vec2 effectDistance{1.0f, -1.0f};
  bool useGraphicAlpha = true;  // the copy's alpha is also multiplied by the graphic's

  float alpha() const { return effectColor.a; }
  void SetAlpha(float a) { effectColor.a = a; }

  // Puts the effect's copies before `quads` (so they are drawn behind).
  virtual void Modify(std::vector<UiQuad>& quads) const;

 protected:
  void AddCopies(const std::vector<UiQuad>& source, glm::vec2 offset, std::vector<UiQuad>& out) const;
};

// An outline: four copies at (±x, ±y) of effectDistance.
class Outline : public Shadow {
 public:
  void Modify(std::vector<UiQuad>& quads) const override;
};

}  // namespace engine
