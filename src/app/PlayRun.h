#pragma once
// What the runs that play one thing from the command line (--jigsaw, --spot) share: their
// window, their interface (the game screen and a hub, no other screen) and their screenshots.
#include <string>

#include <glm/vec2.hpp>

#include "engine/app/Application.h"

class GameView;
namespace engine {
class World;
}

namespace app {
class CommandLine;

// A real window of 1280 × 720, or 1920 × 1080 with --headless; --size replaces either.
engine::ApplicationOptions PlayWindowOptions(const CommandLine& line);
// The interface scene of a run: the game screen alone, with a hub that reads no settings (so
// nothing reaches the network) and has no shipped difference levels. The hub is started.
GameView* BuildPlayInterface(engine::World& world, glm::ivec2 screen);
// Draws a frame and saves it as DIR/NAME (PNG); nothing when `dir` is empty.
void SavePlayShot(engine::Application& app, const std::string& dir, const std::string& name);

}  // namespace app
