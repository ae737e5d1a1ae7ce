#pragma once
// Layouts of the level grid and of the delete confirmation, in reference units. Build them
// under a hidden canvas and show it afterwards, so each behaviour wakes with its scene data.
#include "app/layouts/UiKit.h"

class DeleteView;
class LevelView;

namespace app {

// The grid: back, coins and the photo or scene button along the top, pages of thumbnails
// (arrows turn them) in the middle, the completion bar and the difficulty row below.
LevelView* BuildLevelGrid(engine::GameObject& canvas, UiKit& kit);
DeleteView* BuildDeleteConfirm(engine::GameObject& canvas, UiKit& kit);

}  // namespace app
