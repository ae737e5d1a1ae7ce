#pragma once
// Plays one picture file as a jigsaw:
//   puzzlebox --jigsaw FILE [--difficulty N] [--autoplay] [--headless] [--screenshot-dir DIR]
//             [--size WxH]
// The picture is resampled to 650 × 600 like a photo and played as a level of the photos mode;
// nothing is stored (the save is left as it was). An unreadable FILE plays the first built-in
// picture instead. --autoplay drags the pieces home one by one with injected pointer events
// once they can be dragged, and ends the run at completion; --screenshot-dir saves
// "scattered.png", "halfway.png" and "complete.png". At the end it prints the frames drawn, the
// wall time and the peak memory.
#include <optional>

#include <glm/vec2.hpp>

class PieceMover;
class PuzzleGenerator_Runtime;

namespace app {

bool HasJigsawOption(int argc, char** argv);
int RunJigsawPlay(int argc, char** argv);

// Where a finger holds a piece (its cell's centre, in screen pixels) and where that point lies
// when the piece is home.
struct PieceOnScreen {
  PieceMover* mover = nullptr;
  glm::vec2 grip{0.0f}, home{0.0f};
};

// The loose piece drawn in front of the others; none once every piece is fixed.
std::optional<PieceOnScreen> FrontLoosePiece(const PuzzleGenerator_Runtime& generator);
// True once the scatter has ended and every loose piece can be dragged.
bool AllDraggable(const PuzzleGenerator_Runtime& generator);

}  // namespace app
