#pragma once
// The spot-the-difference scene "Spot" (canvas sorting order 0, over the interface at −1).
//
// The level's two pictures side by side in white frames, the hearts and the progress bar in a
// row at the top centre (the game screen's buttons keep the top corners), and the circles of
// the taps in front of the pictures. Only the two pictures catch the pointer, so the game
// screen's buttons below stay tappable. The canvas follows the screen width: from 4:3 to 21:9
// both pictures stay whole on screen.
#include <vector>

#include "app/Catalogues.h"

namespace engine {
class Scene;
class World;
}  // namespace engine

namespace app {

struct SpotSceneSettings {
  std::vector<PicturePair> pairs;  // by level number
  float pictureWidth = 800.0f;     // layout width of each picture; the height follows the pair
  float pictureGap = 40.0f;
};

// Builds the scene's objects under its root. Only the current level's pair is decoded: every
// level loads a fresh scene.
void BuildSpotScene(engine::Scene& scene, const SpotSceneSettings& settings);
// Registers "Spot" with the world (the settings are copied).
void RegisterSpotScene(engine::World& world, SpotSceneSettings settings);

}  // namespace app
