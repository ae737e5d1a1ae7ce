#pragma once
// The jigsaw scene "Game" and the game screen's layout.
//
// "Game" (canvas sorting order 0, over the interface at −1): everything of the board sits under
// "PuzzleParent" (the generator's parentPuzzle, which pop-ups hide while they are open): the
// board, the faint hint picture, the final picture (off until the end) and, once generated, the
// puzzle object. Scatter spots sit in a column along each side edge of the screen, where a
// loose piece stays whole on screen from 4:3 to 21:9. Only the pieces catch the pointer, so the
// game screen's buttons below stay tappable.
#include <memory>
#include <string>

#include "engine/gfx/Texture.h"

namespace engine {
class GameObject;
class Scene;
class World;
}  // namespace engine
class GameView;

namespace app {

struct GameSceneSettings {
  std::shared_ptr<engine::Texture> knob;  // the knob template; "sprites/knob.png" when empty
  int elementBaseSize = 200;
  int pixelsPerUnit = 100;
  float hintAlpha = 0.35f;
  std::string pictureName = "picture";
};

// Builds the scene's objects under its root.
void BuildGameScene(engine::Scene& scene, const GameSceneSettings& settings);
// Registers "Game" with the world (the settings are copied).
void RegisterGameScene(engine::World& world, GameSceneSettings settings);

// The game screen under `parent` (an interface canvas object): background, back and hint
// buttons in the top corners, replay and next at the bottom right, the loading overlay.
// Its object is created hidden; the view manager shows it.
GameView* BuildGameView(engine::GameObject& parent);

}  // namespace app
