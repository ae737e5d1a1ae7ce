#pragma once
// The interface scene: loaded once at start and never unloaded.
//
//   "Interface"  canvas at sorting order −1 (game scenes draw over it at 0)
//     ViewCanvas    every screen and pop-up, built hidden; the view manager shows them
//     GameManager   the hub with every manager; shown last, which starts the game
//   "Gate"       the parental gate on a canvas of its own above everything
//
// The back key of the running application (if any) is answered here (app/BackKey.h).
//
// All scene data (sprites, fonts, clip lists, built-in pictures, settings) is set here, before
// the hub is shown, as an editor would.
#include <memory>
#include <vector>

#include "app/Catalogues.h"
#include "app/Settings.h"
#include "app/layouts/UiKit.h"

namespace engine {
class Font;
class GameObject;
class World;
}  // namespace engine
class AView;
class GameManager;

namespace app {

// The hub object under `parent`, hidden, with every manager in start-up order and the scene data
// they read (screens, catalogues, fonts, settings). `pairs` are the difference mode's shipped
// levels (none for a run that plays one thing). Showing its object starts the game.
GameManager* AddHub(engine::GameObject& parent, const Settings& settings, std::vector<AView*> screens,
                    std::vector<std::shared_ptr<engine::Font>> fonts, const std::vector<PicturePair>& pairs = {});

class Interface {
 public:
  // Builds both scenes into `world` and starts the hub. `screenSize` fixes the interface blend.
  // With `loadBehindSplash`, the pictures of every screen but the splash are decoded on a
  // worker while the splash shows (UiKit::DeferLoads), all in place before it leaves.
  Interface(engine::World& world, const Settings& settings, glm::ivec2 screenSize, bool loadBehindSplash = false);
  ~Interface();
  Interface(const Interface&) = delete;
  Interface& operator=(const Interface&) = delete;

  GameManager* Hub() const { return hub; }
  UiKit& Kit() { return kit; }

 private:
  UiKit kit;
  GameManager* hub = nullptr;
  int backListener = 0;   // the running application's back key, answered by app::PressBack
  int placeListener = 0;  // puts the pictures decoded behind the splash in place, each frame
};

}  // namespace app
