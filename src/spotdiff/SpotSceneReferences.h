#pragma once
// Marks the "Spot" scene: the game screen looks for it after loading the scene to know that the
// scene is ready, and reaches the board through it (a paid hint).
#include "engine/scene/Behaviour.h"

class DifferenceImages;

class SpotSceneReferences : public engine::Behaviour {
 public:
  DifferenceImages* board = nullptr;
};
