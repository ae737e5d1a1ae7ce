#pragma once
// The spot-the-difference scene "Spot" (canvas sorting order 0, over the interface at −1).
//
// The level's two pictures side by side in white frames, the hearts and the progress bar in a
// row at the top centre (the game screen's buttons keep the top corners), and the circles of
// the taps in front of the pictures. Only the two pictures catch the pointer, so the game
// screen's buttons below stay tappable. The canvas follows the screen width up to
// 16:9 and its height beyond: from 4:3 to 21:9 both pictures stay whole on screen and clear of
// the corner buttons.
#include <vector>

#include <glm/vec2.hpp>

#include "app/Catalogues.h"

namespace engine {
class Scene;
class World;
}  // namespace engine

namespace app {

// Levels: the shipped pairs first, then the pairs of the content server ("a" pictures in the
// content client's texArray, "b" pictures in texArrayDifference), resampled to the shipped
// pairs' size.
struct SpotSceneSettings {
  std::vector<PicturePair> pairs;  // the shipped pairs, by level number
  float pictureWidth = 800.0f;     // layout width of each picture; the height follows the pair
  float pictureGap = 40.0f;

  // The size of the shipped pairs (900 × 700 without any).
  glm::ivec2 PairSize() const {
    if (!pairs.empty() && pairs.front().width > 0 && pairs.front().height > 0)
      return {pairs.front().width, pairs.front().height};
    return {900, 700};
  }
};

// Builds the scene's objects under its root. Only the current level's pair is decoded (every
// level loads a fresh scene) and compared, so the bar has one segment per difference.
void BuildSpotScene(engine::Scene& scene, const SpotSceneSettings& settings);
// Registers "Spot" with the world (the settings are copied).
void RegisterSpotScene(engine::World& world, SpotSceneSettings settings);

}  // namespace app
