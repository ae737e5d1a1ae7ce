#pragma once
// Layout of the spot-the-difference board, in interface units: the level's two pictures side by
// side in white frames, the layer of the taps' circles over them, and the top row of three
// hearts and one progress segment per difference (centred, between the game screen's top
// corner buttons).
#include <array>
#include <vector>

#include <glm/vec2.hpp>

#include "app/layouts/UiKit.h"

namespace engine {
class RawImage;
}  // namespace engine

namespace app {

struct SpotBoardLayout {
  std::array<engine::GameObject*, 2> pictures{};  // left, right: each `pictureSize`, no image yet
  engine::GameObject* circles = nullptr;          // over the whole board, in front of the pictures
  std::vector<engine::Image*> hearts;             // left to right, drawn with "heart_red"
  std::vector<engine::Image*> segments;           // left to right, drawn with "progress_background"
};

// Builds the board's parts under `board` (stretched over the screen): the pictures `gap` apart,
// their centres below the screen's centre to leave room for the top row; `segments` at least 1.
SpotBoardLayout LayOutSpotBoard(engine::GameObject& board, UiKit& kit, glm::vec2 pictureSize, float gap, int segments);

}  // namespace app
