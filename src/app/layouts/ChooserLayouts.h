#pragma once
// Layouts of the scene chooser and of the background unlock pop-up, in reference units. Both
// fit 1440 × 800 units, so they show whole from 4:3 tablets to 21:9 phones. Build them under a
// hidden canvas and show it afterwards, so each behaviour wakes with its scene data set.
//
// The chooser's background entries show small copies of the builder's backgrounds, made from
// SceneBuilderManager::_bgSprites one per frame while their page is shown and kept small; the
// full pictures are released as soon as each copy is made.
#include "app/layouts/UiKit.h"

class SceneChooserView;
class UnlockSceneView;

namespace app {

class Settings;

// `backgrounds`: how many background entries the choose tab lists (at most 20 are lockable).
SceneChooserView* BuildSceneChooser(engine::GameObject& canvas, UiKit& kit, int backgrounds);
// The price comes from the setting "sceneUnlockPrice".
UnlockSceneView* BuildUnlockScene(engine::GameObject& canvas, UiKit& kit, const Settings& settings);

}  // namespace app
