#pragma once
// Marks the "Spot" scene: the game screen looks for it after loading the scene to know that the
// scene is ready.
#include "engine/scene/Behaviour.h"

class SpotSceneReferences : public engine::Behaviour {};
