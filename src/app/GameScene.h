#pragma once
// The jigsaw scene "Game" (the game screen over it is laid out in app/layouts/GameLayouts.h).
//
// "Game" (canvas sorting order 0, over the interface at −1): everything of the board sits under
// "PuzzleParent": the "Table" (the generator's parentPuzzle, which pop-ups hide while they are
// open) holds the board, the faint hint picture, the final picture (off until the end) and, once
// generated, the puzzle object, scaled as large as the screen allows; the scatter spots lie
// round it, off the board and off the corner buttons, one for each piece at least. Only the
// pieces catch the pointer, so the game screen's buttons below stay tappable.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/gfx/Texture.h"

namespace engine {
class Scene;
class World;
}  // namespace engine

namespace app {

struct GameSceneSettings {
  std::shared_ptr<engine::Texture> knob;  // the knob template; "sprites/knob.png" when empty
  int elementBaseSize = 200;
  int pixelsPerUnit = 100;
  float hintAlpha = 0.35f;
  std::string pictureName = "picture";
};

// The size of the pictures the Parts store as levels, in picture units.
inline constexpr glm::vec2 kLevelPictureUnits{650.0f, 600.0f};

// The table's scale and the scatter spots (pieces' pivots, from the canvas centre) for a canvas
// of `canvas` units, a grid of `grid` columns and rows and a picture of `picture` units;
// `interfaceUnit` is the size of an interface unit on this canvas (the corner buttons).
// The largest scale whose board fits the height and leaves spots for every piece, no piece at
// a spot reaching the board, a corner button or the screen's edge.
struct BoardLayout {
  float scale = 1.0f;
  std::vector<glm::vec2> spots;
};
BoardLayout LayOutBoard(glm::vec2 canvas, glm::ivec2 grid, glm::vec2 picture, float interfaceUnit);

// Builds the scene's objects under its root (the board fitted to the current screen, the saved
// difficulty and the level's picture).
void BuildGameScene(engine::Scene& scene, const GameSceneSettings& settings);
// Registers "Game" with the world (the settings are copied).
void RegisterGameScene(engine::World& world, GameSceneSettings settings);

}  // namespace app
