#include "spotdiff/DifferenceImages.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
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
  const int level = GameManager::level->CurrentLevel;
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
  if (ChangeInRange(currentProgres, increaseAmount, _progressBarImages.size()))
    PaintRow(_progressBarImages, currentProgres, _fillBar, _barBackground);
  // The detector reports a find after clearing it from its map: an empty map is the last one.
  if (increaseAmount > 0 && !levelFinished && _differentiator && _differentiator->HasMap() &&
      !_differentiator->AnyMismatchLeft())
    FinishLevel();
}

void DifferenceImages::FinishLevel() {
  levelFinished = true;
  for (Hint& hint : hints)
    for (engine::GameObject* ring : hint.rings) engine::Destroy(ring);
  hints.clear();
  // The bounce of a finished picture; the completion sound, the tick and the picker come with
  // the completion, as for a jigsaw of a mode without coins.
  engine::Tweens::PunchScale(gameObject(), glm::vec3(0.08f, 0.08f, 0.0f), 0.6f, 6);
  GameManager::level->MissionComplete();
}

std::optional<Differentiator::PendingRegion> DifferenceImages::NextHintRegion() const {
  if (levelFinished || !_differentiator) return std::nullopt;
  for (const Differentiator::PendingRegion& region : _differentiator->PendingRegions()) {
    bool ringed = false;
    for (const Hint& hint : hints) ringed = ringed || (hint.seedX == region.seedX && hint.seedY == region.seedY);
    if (!ringed) return region;
  }
  return std::nullopt;
}

bool DifferenceImages::HasHintToShow() const { return NextHintRegion().has_value(); }

bool DifferenceImages::ShowHint() {
  if (const std::optional<Differentiator::PendingRegion> next = NextHintRegion()) {
    const Differentiator::PendingRegion& region = *next;
    Hint hint{region.seedX, region.seedY, PlaceOnBoth(_hintRing, region.circle.centerX, region.circle.centerY)};
    if (_image1 && _image1->texture && _image1->texture->Width() > 0) {
      // Round the whole region: its radius is half the sum of its box's sides, in picture
      // pixels, plus a block each way for the marked spread.
      const engine::Rect box = _image1->rectTransform().LocalRect();
      const float scale = box.size.x / static_cast<float>(_image1->texture->Width());
      const float side = std::max(60.0f, (region.circle.radius + 2.0f * _differentiator->subsquare) * scale);
      for (engine::GameObject* ring : hint.rings) ring->Rect().sizeDelta = {side, side};
    }
    hints.push_back(std::move(hint));
    return true;
  }
  return false;
}

std::vector<glm::ivec2> DifferenceImages::HintedDifferences() const {
  std::vector<glm::ivec2> out;
  for (const Hint& hint : hints) out.emplace_back(hint.seedX, hint.seedY);
  return out;
}

void DifferenceImages::RemoveFoundHints() {
  if (!_differentiator) return;
  std::erase_if(hints, [this](const Hint& hint) {
    if (_differentiator->Mismatch(hint.seedX, hint.seedY)) return false;
    for (engine::GameObject* ring : hint.rings) engine::Destroy(ring);
    return true;
  });
}

glm::vec2 DifferenceImages::PictureToScreen(int picture, int x, int y) const {
  engine::RawImage* element = picture == 2 ? _image2 : _image1;
  if (!element || !_image1 || !_image1->texture) return {0.0f, 0.0f};
  const float width = static_cast<float>(_image1->texture->Width());
  const float height = static_cast<float>(_image1->texture->Height());
  // The same scale as the tap's, so a marker sits where the finger was.
  const engine::Rect box = element->rectTransform().LocalRect();
  const glm::vec2 local{box.min.x + x / width * box.size.x, box.min.y + y / height * box.size.y};
  return element->rectTransform().LocalPointToScreenPoint(local);
}

std::vector<engine::GameObject*> DifferenceImages::PlaceOnBoth(const engine::Prefab& marker, int x, int y) {
  std::vector<engine::GameObject*> placed;
  if (!_image1 || !_image1->texture || !_circleParent) return placed;
  for (int picture : {1, 2}) {
    if (!(picture == 1 ? _image1 : _image2)) continue;
    engine::GameObject* copy = marker.Instantiate(*_circleParent);
    if (!copy) continue;
    copy->Rect().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    copy->Rect().SetWorldPosition(glm::vec3(PictureToScreen(picture, x, y), 0.0f));
    placed.push_back(copy);
  }
  return placed;
}

void DifferenceImages::SpawnCircles(int touchPositionX, int touchPositionY, bool isCorrect) {
  PlaceOnBoth(isCorrect ? _circleCorrect : _circleWrong, touchPositionX, touchPositionY);
  if (isCorrect) RemoveFoundHints();
}
