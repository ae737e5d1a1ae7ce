/*
 * Drives an application without a visible window, so that scenes can be stepped, touched and
 * looked at from code. Pointer calls skip the SDL event queue and go straight to the pointer
 * input, while the frames between them run the normal application frame with one fixed time.
 * Reading pixels redraws the world first but does not step it, so looking at the screen moves no
 * time forward.
 */
#include "engine/app/Harness.h"

#include "engine/gfx/ImageCodec.h"
#include "engine/input/PointerInput.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

ApplicationOptions HeadlessOptions(int width, int height) {
  ApplicationOptions options;
  options.headless = true;
  options.vsync = false;
  options.width = width;
  options.height = height;
  options.title = "Puzzle Box (headless)";
  return options;
}

}  // namespace

Harness::Harness(int width, int height, float frameTime)
    : app_(HeadlessOptions(width, height)), frameTime_(frameTime) {}

GameObject& Harness::CreateCanvas(const std::string& sceneName, int sortingOrder, float match) {
  Scene& scene = world().CreateScene(sceneName);
  auto* canvas = scene.Root().AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  canvas->matchWidthOrHeight = match;
  canvas->ApplyScaler(app_.ScreenSize());
  return scene.Root();
}

void Harness::Frames(int count) {
  for (int i = 0; i < count; ++i) app_.Frame(frameTime_);
}

// The screen size is refreshed here because the call bypasses the event pump, which otherwise does
// it once per frame.
void Harness::Press(glm::vec2 point, int pointer) {
  app_.input().SetScreenSize(app_.ScreenSize());
  app_.input().PointerDown(pointer, point);
}

void Harness::Move(glm::vec2 point, int pointer) {
  app_.input().SetScreenSize(app_.ScreenSize());
  app_.input().PointerMove(pointer, point);
}

void Harness::Release(glm::vec2 point, int pointer) {
  app_.input().SetScreenSize(app_.ScreenSize());
  app_.input().PointerUp(pointer, point);
}

void Harness::Tap(glm::vec2 point, int pointer) {
  Press(point, pointer);
  Frames(1);
  Release(point, pointer);
  Frames(1);
}

void Harness::Drag(glm::vec2 from, glm::vec2 to, int steps, int pointer) {
  Press(from, pointer);
  Frames(1);
  // At least one move is made, so the pointer reaches the end point before the release. From x = 0
  // to 100 in 4 steps the moves land on 25, 50, 75 and 100, and the whole drag takes 6 frames.
  steps = std::max(1, steps);
  for (int i = 1; i <= steps; ++i) {
    Move(from + (to - from) * (static_cast<float>(i) / steps), pointer);
    Frames(1);
  }
  Release(to, pointer);
  Frames(1);
}

Color32 Harness::ReadPixel(int x, int y) {
  app_.Draw();
  auto one = Texture::Create(1, 1);
  app_.renderer().ReadPixels({x, y, 1, 1}, *one);
  return one->GetPixel(0, 0);
}

std::shared_ptr<Texture> Harness::Screenshot() {
  app_.Draw();
  return app_.renderer().ReadScreen();
}

bool Harness::SaveScreenshot(const std::string& path) {
  auto shot = Screenshot();
  return shot && ImageCodec::SavePng(*shot, path);
}

}  // namespace engine
