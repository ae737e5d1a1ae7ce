#pragma once
// Layout of the scene builder's scene "SceneBuilder" (canvas sorting order 0, over the
// interface at −1; the canvas follows the screen height, so sizes are 1080ths of it):
//
//   Backdrop        a friendly sky colour over the whole screen; it also keeps taps away from
//                   the level grid below
//   SceneBuilderUI  the editor (always shown), and under it:
//     Background    the 16:9 background, as large as fits the screen (bands of the backdrop
//                   above and below on 4:3, at the sides on 21:9); its corner markers sit on
//                   its corners and the stickers are its children
//     DrawerTrack   the drawer's rail at the left edge; the drawer slides 120 units along it
//                   to hide itself. The rail is stretched so those 120 units carry the whole
//                   panel out of the screen, leaving its arrow tab, and the drawer is
//                   stretched back, so its contents keep their shape
//       Drawer      category buttons in a column, two columns of sticker slots, the arrow tab
//     Back          top-right corner; Camera and Save big round buttons below it
//     SceneBuilderCamera, CameraFlash   the scene camera over all of it (BuilderCameraLayout.h);
//                   its frame moves on the background
//
// The sticker template: a square frame with the picture, a dashed outline, discard / flip /
// confirm above it, the rotate handle on its bottom-left corner, the palette (recolour) below
// its middle and the scale handle on its bottom-right corner, all outside the picture so they
// never turn with it.
#include <vector>

#include "builder/SceneSprites.h"

namespace engine {
class GameObject;
class Prefab;
class Scene;
}  // namespace engine
class SceneBuilderUI;

namespace app {

class UiKit;

struct BuilderSceneSettings {
  std::vector<SceneSprites> scenes;  // the sticker catalogue, by background index
  int categoryButtons = 5;
  int stickerSlots = 12;
};

// The sticker template used by the editor.
engine::Prefab BuildStickerTemplate(UiKit& kit);
// Builds the scene's objects under its root; the editor wakes (and shows its setup) at the end.
SceneBuilderUI* BuildBuilderScene(engine::Scene& scene, UiKit& kit, const BuilderSceneSettings& settings);

}  // namespace app
