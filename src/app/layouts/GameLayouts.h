#pragma once
// Layout of the game screen, the interface over the jigsaw board, in reference units. Build it
// under a hidden canvas and show it afterwards, so its behaviour wakes with its scene data set.
#include "app/layouts/UiKit.h"

class GameView;

namespace app {

// Where the game screen's buttons stand, in interface units: their side, and their centres'
// distance from the screen's edges (replay stands left of next at the bottom right). The
// board's scatter spots keep out of these corners.
inline constexpr float kGameButtonSide = 150.0f;
inline constexpr float kGameButtonInset = 110.0f;
inline constexpr float kGameReplayInset = 290.0f;

// The sky background; back and hint buttons in the top corners, replay and next at the bottom
// right (kept clear of notches); the loading overlay over the whole screen. Its object is
// created hidden; the view manager shows it.
GameView* BuildGameView(engine::GameObject& canvas, UiKit& kit);

}  // namespace app
