/*
 * Lays out the spot-the-difference board and returns pointers to its parts for the caller to fill
 * and update. The pictures are placed symmetrically about the middle, each over its own white
 * frame, and the circles' layer follows so that it lies in front. The top row is then laid from
 * left to right with one running x, started so that hearts and bar together are centred.
 */
#include "app/layouts/SpotLayouts.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace app {
namespace {

using engine::GameObject;

constexpr float kPicturesCentreY = -50.0f;  // below the screen's centre: room for the top row
constexpr float kFrameBorder = 10.0f;       // the white frame round each picture
constexpr float kTopRowY = -80.0f;          // from the top edge
constexpr glm::vec2 kHeartSize{84.0f, 77.0f};
constexpr float kHeartGap = 10.0f;
constexpr glm::vec2 kSegmentSize{90.0f, 36.0f};
constexpr float kSegmentGap = 8.0f;
constexpr float kRowGap = 60.0f;  // between the hearts and the bar
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kTopMiddle{0.5f, 1.0f};

// Adds a picture that takes no taps, so frames, hearts and segments never catch one. A null sprite
// is allowed and gives a plain area.
engine::Image* AddImage(GameObject& object, std::shared_ptr<engine::Sprite> sprite) {
  auto* image = object.AddComponent<engine::Image>();
  image->sprite = std::move(sprite);
  image->raycastTarget = false;
  return image;
}

}  // namespace

SpotBoardLayout LayOutSpotBoard(GameObject& board, UiKit& kit, glm::vec2 pictureSize, float gap, int segments) {
  SpotBoardLayout layout;
  // For pictures 800 wide and a gap of 40 the centres lie at -420 and 420. The gap is measured
  // between the pictures, so the two frame borders take 20 of those 40 units.
  const float offsetX = (pictureSize.x + gap) * 0.5f;
  for (int i = 0; i < 2; ++i) {
    const glm::vec2 centre{i == 0 ? -offsetX : offsetX, kPicturesCentreY};
    GameObject* frame = UiKit::PlaceAnchored(board, "Frame" + std::to_string(i + 1), kCentre, centre,
                                             pictureSize + glm::vec2(2.0f * kFrameBorder));
    AddImage(*frame, nullptr);  // a plain white border
    layout.pictures[static_cast<std::size_t>(i)] =
        UiKit::PlaceAnchored(board, "Picture" + std::to_string(i + 1), kCentre, centre, pictureSize);
  }
  layout.circles = UiKit::Stretch(board, "Circles");

  segments = std::max(1, segments);
  const float heartsWidth = 3 * kHeartSize.x + 2 * kHeartGap;
  const float barWidth = segments * kSegmentSize.x + (segments - 1) * kSegmentGap;
  // With five segments the hearts take 272 and the bar 482, so with the row gap of 60 the row is
  // 814 wide and starts at -407.
  float x = -(heartsWidth + kRowGap + barWidth) * 0.5f;
  GameObject* hearts = UiKit::Stretch(board, "Hearts");
  for (int i = 0; i < 3; ++i) {
    GameObject* heart = UiKit::PlaceAnchored(*hearts, "Heart" + std::to_string(i + 1), kTopMiddle,
                                             {x + kHeartSize.x * 0.5f, kTopRowY}, kHeartSize);
    layout.hearts.push_back(AddImage(*heart, kit.Sprite("heart_red")));
    x += kHeartSize.x + kHeartGap;
  }
  // The loop has already added a heart gap after the last heart, so only the rest of the row gap
  // is added.
  x += kRowGap - kHeartGap;
  GameObject* bar = UiKit::Stretch(board, "ProgressBar");
  for (int i = 0; i < segments; ++i) {
    GameObject* segment = UiKit::PlaceAnchored(*bar, "Segment" + std::to_string(i + 1), kTopMiddle,
                                               {x + kSegmentSize.x * 0.5f, kTopRowY}, kSegmentSize);
    layout.segments.push_back(AddImage(*segment, kit.Sprite("progress_background")));
    x += kSegmentSize.x + kSegmentGap;
  }
  return layout;
}

}  // namespace app
