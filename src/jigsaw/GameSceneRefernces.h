#pragma once
// The jigsaw scene's directory, on the object named "References": the game screen reaches
// the scene's generator, hint picture and board through it.
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class PuzzleGenerator_Runtime;

class GameSceneRefernces : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "References";

  // [SECTION] Scene data
  PuzzleGenerator_Runtime* _puzzleGenerator = nullptr;
  engine::Image* _hint = nullptr;
  engine::GameObject* _board = nullptr;

  PuzzleGenerator_Runtime* PuzzleGenerator() const { return _puzzleGenerator; }
  engine::Image* Hint() const { return _hint; }

  // Shows or hides the faint picture under the pieces.
  void EnableHint(bool value);

 protected:
  void OnEnable() override;
  void Start() override;
};
