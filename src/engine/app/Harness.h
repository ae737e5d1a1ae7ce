// Harness: the headless application for tests and tools.
//
// Frames advance with a fixed frame time; pointer presses, moves and releases go straight
// to the pointer routing at screen points (pixels, origin bottom-left, y up), any number of
// pointers at once; pixels are read back from a fresh drawing of the current state.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/app/Application.h"
#include "engine/gfx/Texture.h"
#include "engine/input/PointerInput.h"

namespace engine {

class GameObject;
class Canvas;

class Harness {
 public:
  explicit Harness(int width = 1920, int height = 1080, float frameTime = 1.0f / 60.0f);

  bool IsReady() const { return app_.IsReady(); }
  Application& app() { return app_; }
  World& world() { return app_.world(); }
  Renderer& renderer() { return app_.renderer(); }
  float frameTime() const { return frameTime_; }

  // A new scene, loaded at once, with a Canvas on its root object; returns that root.
  GameObject& CreateCanvas(const std::string& sceneName, int sortingOrder = 0, float match = 0.0f);

  void Frames(int count = 1);

  void Press(glm::vec2 point, int pointer = 0);
  void Move(glm::vec2 point, int pointer = 0);
  void Release(glm::vec2 point, int pointer = 0);
  // Press, a frame, release, a frame.
  void Tap(glm::vec2 point, int pointer = 0);
  // Press at `from`, `steps` moves to `to` with a frame after each, release at `to`, a frame.
  void Drag(glm::vec2 from, glm::vec2 to, int steps = 4, int pointer = 0);

  Color32 ReadPixel(int x, int y);
  std::shared_ptr<Texture> Screenshot();
  bool SaveScreenshot(const std::string& path);

 private:
  Application app_;
  float frameTime_;
};

}  // namespace engine
