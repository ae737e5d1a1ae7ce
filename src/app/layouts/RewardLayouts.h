#pragma once
// Layouts of the pop-ups after a puzzle: the reward, the coin unlock and the next-puzzle
// picker, in reference units. Build them under a hidden canvas (or hidden screen objects) and
// show it afterwards, so each behaviour wakes with its scene data set.
#include "app/layouts/UiKit.h"

class GameEndView;
class NextPuzzleView;
class UnlockView;

namespace app {

class Settings;

GameEndView* BuildGameEnd(engine::GameObject& canvas, UiKit& kit);
// The prices come from the settings "hintUnlockPrice" and "levelUnlockPrice".
UnlockView* BuildUnlock(engine::GameObject& canvas, UiKit& kit, const Settings& settings);
NextPuzzleView* BuildNextPuzzle(engine::GameObject& canvas, UiKit& kit);

}  // namespace app
