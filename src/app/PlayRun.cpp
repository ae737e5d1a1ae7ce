/*
 * Prepares a command line run that plays one thing: its window options, its interface and its
 * screenshots. The options are needed first, to make the application, whose world and screen size
 * then go to BuildPlayInterface. SavePlayShot draws a frame of its own, so a run can call it
 * between its frames.
 */
#include "app/PlayRun.h"

#include <filesystem>

#include "app/CommandLine.h"
#include "app/InterfaceScene.h"
#include "app/Settings.h"
#include "app/layouts/GameLayouts.h"
#include "core/GameManager.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "jigsaw/GameView.h"

namespace app {

engine::ApplicationOptions PlayWindowOptions(const CommandLine& line) {
  engine::ApplicationOptions options;
  options.headless = line.Has("--headless");
  options.vsync = !options.headless;
  const glm::ivec2 size = line.Size("--size", {0, 0});
  // Each side falls back by itself: a size of 800 × 0 gives 800 × 720 in a window and 800 × 1080
  // with --headless.
  options.width = size.x > 0 ? size.x : (options.headless ? 1920 : 1280);
  options.height = size.y > 0 ? size.y : (options.headless ? 1080 : 720);
  return options;
}

GameView* BuildPlayInterface(engine::World& world, glm::ivec2 screen) {
  engine::Scene& scene = world.CreateScene("Interface");
  auto* canvas = scene.Root().AddComponent<engine::Canvas>();
  canvas->sortingOrder = -1;
  canvas->matchWidthOrHeight = GameManager::ScreenBlend(screen.x, screen.y);
  canvas->ApplyScaler(glm::vec2(screen));
  UiKit kit;  // the screen keeps the sprites it was given
  engine::GameObject* screensRoot = UiKit::Stretch(scene.Root(), "ViewCanvas");
  // Hidden while the game view is built under it; StartOver gets this root last, once the hub has
  // the view.
  screensRoot->SetActive(false);
  GameView* game = BuildGameView(*screensRoot, kit);
  AddHub(scene.Root(), Settings{}, {game}, {})->StartOver(*screensRoot);
  return game;
}

void SavePlayShot(engine::Application& app, const std::string& dir, const std::string& name) {
  if (dir.empty()) return;
  std::error_code error;  // a folder that cannot be made leaves the shot unwritten, logged below
  std::filesystem::create_directories(dir, error);
  // Drawn first, so that ReadScreen gets the state of this moment and not the frame before.
  app.Draw();
  auto screen = app.renderer().ReadScreen();
  const std::string path = (std::filesystem::path(dir) / name).string();
  if (screen && engine::ImageCodec::SavePng(*screen, path)) engine::Log::Message("Screenshot saved: " + path);
}

}  // namespace app
