/*
 * Shows the picture pair of the current level for a find-the-differences game, with a row of
 * hearts, a progress row and markers for taps. Enabling the object sets up the pair and repaints
 * both rows from their counters; later calls pass in changes to those counters and tap positions
 * in texture pixels. A change that would take a counter outside its row is dropped whole, not
 * clamped.
 */
#include "spotdiff/DifferenceImages.h"

#include <string>

#include "core/GameManager.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "progress/LevelManager.h"

namespace {

// Repaints a row: elements before `count` show `on`, the rest `off`.
void PaintRow(const std::vector<engine::Image*>& row, int count, const std::shared_ptr<engine::Sprite>& on,
              const std::shared_ptr<engine::Sprite>& off) {
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (row[i]) row[i]->sprite = static_cast<int>(i) < count ? on : off;
  }
}

// The new value of a row's counter, or the old one when the change would leave 0..size.
bool ChangeInRange(int& value, int change, std::size_t size) {
  // The sum is formed in a wider type, so a very large change cannot overflow before the range
  // check.
  const long long next = static_cast<long long>(value) + change;
  if (next < 0 || next > static_cast<long long>(size)) return false;
  value = static_cast<int>(next);
  return true;
}

}  // namespace

void DifferenceImages::OnEnable() {
  InitializeSpotIt();
  // A change of 0 only repaints. The counters are not reset, so enabling the object again shows
  // the lives and progress it had.
  UpdateLivesHeart(0);
  UpdateProgressBar(0);
}

void DifferenceImages::InitializeSpotIt() {
  const int level = GameManager::level ? GameManager::level->CurrentLevel : 0;
  // Outside the list the pictures stay as they were, while OnEnable still paints the two rows.
  if (level < 0 || level >= static_cast<int>(_TextureHolder.size())) {
    engine::Log::Error("Spot: no picture pair for level " + std::to_string(level));
    return;
  }
  const TextureHolder& pair = _TextureHolder[static_cast<std::size_t>(level)];
  if (_differentiator) {
    _differentiator->SetImage1(std::shared_ptr<const engine::Texture>(pair.first));
    _differentiator->SetImage2(std::shared_ptr<const engine::Texture>(pair.second));
  }
  if (_image1) _image1->texture = pair.first;
  if (_image2) _image2->texture = pair.second;
}

void DifferenceImages::UpdateLivesHeart(int increaseAmount) {
  // With 5 hearts and 5 lives, +1 is refused and nothing is repainted; so is -1 at 0 lives.
  if (!ChangeInRange(currentLives, increaseAmount, _heartImages.size())) return;
  PaintRow(_heartImages, currentLives, _redHeart, _blackHeart);
}

void DifferenceImages::UpdateProgressBar(int increaseAmount) {
  if (!ChangeInRange(currentProgres, increaseAmount, _progressBarImages.size())) return;
  PaintRow(_progressBarImages, currentProgres, _fillBar, _barBackground);
}

void DifferenceImages::SpawnCircles(int touchPositionX, int touchPositionY, bool isCorrect) {
  if (!_image1 || !_image1->texture || !_circleParent) return;
  const float width = static_cast<float>(_image1->texture->Width());
  // The first picture's texture size scales the marker on both pictures, so the pair must share
  // one pixel size for the second marker to match.
  const float height = static_cast<float>(_image1->texture->Height());
  const engine::Prefab& marker = isCorrect ? _circleCorrect : _circleWrong;
  for (engine::RawImage* picture : {_image1, _image2}) {
    if (!picture) continue;
    // The same scale as the tap's, so the marker sits where the finger was.
    const engine::Rect box = picture->rectTransform().LocalRect();
    // On a texture 1000 wide, a tap at 250 is a quarter across; in a box from -200 with width 400
    // that gives -100.
    const glm::vec2 local{box.min.x + touchPositionX / width * box.size.x,
                          box.min.y + touchPositionY / height * box.size.y};
    const glm::vec2 world = picture->rectTransform().LocalPointToScreenPoint(local);
    engine::GameObject* copy = marker.Instantiate(*_circleParent);
    if (!copy) continue;
    // This quaternion, w first, means no rotation, so the marker does not keep a turn from its
    // prefab.
    copy->Rect().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    copy->Rect().SetWorldPosition(glm::vec3(world, 0.0f));
  }
}
