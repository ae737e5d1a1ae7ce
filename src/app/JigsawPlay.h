#pragma once
// Plays one picture file as a jigsaw:
//   puzzlebox --jigsaw FILE [--difficulty N] [--autoplay] [--headless] [--screenshot-dir DIR]
//             [--size WxH] [--frames N] [--data-dir DIR]
// The picture is resampled to 650 × 600 like a photo and played as a level of the photos mode;
// nothing is stored (the save of the data folder is read, never written). --frames ends the
// run after N frames. An unreadable FILE plays the first built-in
// picture instead. --autoplay drags the pieces home one by one with injected pointer events
// once they can be dragged, and ends the run at completion; --screenshot-dir saves
// "scattered.png", "halfway.png" and "complete.png". At the end it prints the frames drawn, the
// wall time and the peak memory.
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

class PieceMover;
class PuzzleGenerator_Runtime;

namespace app {

class CommandLine;

// The run of `line`, which holds --jigsaw; returns the process's exit code.
int RunJigsawPlay(const CommandLine& line);

// Where a finger holds a piece (its cell's centre, in screen pixels) and where that point lies
// when the piece is home.
struct PieceOnScreen {
  PieceMover* mover = nullptr;
  glm::vec2 grip{0.0f}, home{0.0f};
};

// Every loose piece, back to front.
std::vector<PieceOnScreen> LoosePieces(const PuzzleGenerator_Runtime& generator);
// The loose piece drawn in front of the others; none once every piece is fixed.
std::optional<PieceOnScreen> FrontLoosePiece(const PuzzleGenerator_Runtime& generator);
// True once the scatter has ended and every loose piece can be dragged.
bool AllDraggable(const PuzzleGenerator_Runtime& generator);

}  // namespace app
