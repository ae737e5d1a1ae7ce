// Canvas: the root of a screen-space interface tree (usually on a scene's root object).
//
// Drawing goes canvas by canvas in ascending sortingOrder (equal orders: scene load order,
// then the order the canvases were shown), then depth first through the tree; input asks
// the canvases the other way round. Only a canvas with no canvas above it counts: a Canvas
// below another one is drawn as part of the outer tree.
//
// The scaler: reference resolution 1920 × 1080 and a width-or-height blend m (clamped to
// 0..1 when used) give scale = exp((1 − m)·ln(screenW/refW) + m·ln(screenH/refH)). The
// canvas object's rectangle becomes screen ÷ scale reference units with that uniform scale,
// so a world position below it is a screen pixel position.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {

class World;

class Canvas : public Behaviour {
 public:
  int sortingOrder = 0;
  glm::vec2 referenceResolution{1920.0f, 1080.0f};
  float matchWidthOrHeight = 0.0f;
  // False: one reference unit is one screen pixel whatever the screen (scale 1).
  bool scaleWithScreenSize = true;

  static float ScaleFactor(glm::vec2 screenSize, glm::vec2 referenceResolution, float match);

  // The scale applied last (1 before the first screen size is known).
  float scaleFactor() const { return scaleFactor_; }
  // Lays the canvas object out over a screen of `screenSize` pixels.
  void ApplyScaler(glm::vec2 screenSize);
  // True when no Canvas sits on an ancestor.
  bool IsRootCanvas() const;

  // Shown root canvases of `world`, in drawing order. Each gets ApplyScaler(screenSize) when
  // screenSize is above zero.
  static std::vector<Canvas*> RootCanvases(const World* world, glm::vec2 screenSize = {0, 0});

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float scaleFactor_ = 1.0f;
  unsigned long long shownOrder_ = 0;
};

}  // namespace engine
