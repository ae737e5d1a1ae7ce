#pragma once
// The spot-the-difference board: the level's two pictures side by side, a circle on both
// pictures at every tap, a row of hearts for the lives left and a segmented bar for the
// differences found. The detector of the scene reports finds and misses here; the taps reach
// the detector through Touch, one on each picture.
//
// Losing every heart never ends a level: at 0 lives misses still draw circles. Finding the last
// difference does: the pictures bounce, the level counts as completed and the next-puzzle
// picker follows (LevelManager::MissionComplete); taps after that do nothing. A paid hint
// rings one difference not yet found on both pictures until it is found.
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Prefab.h"
#include "spotdiff/Differentiator.h"

namespace engine {
class GameObject;
class Image;
class RawImage;
}  // namespace engine

class DifferenceImages : public engine::Behaviour, public IDifferenceBoard {
 public:
  // One level's picture pair: the same size, differing only in the places to find.
  struct TextureHolder {
    std::shared_ptr<engine::Texture> first;
    std::shared_ptr<engine::Texture> second;
  };

  // [SECTION] Scene data
  ::Differentiator* _differentiator = nullptr;
  std::vector<TextureHolder> _TextureHolder;  // by level number, 0-based
  engine::RawImage* _image1 = nullptr;
  engine::RawImage* _image2 = nullptr;
  engine::Prefab _circleCorrect;  // the marker of a found difference
  engine::Prefab _circleWrong;    // the marker of a miss
  engine::Prefab _hintRing;       // the ring of a paid hint; sized to the difference it shows
  engine::GameObject* _circleParent = nullptr;
  std::vector<engine::Image*> _heartImages;  // one per life
  std::shared_ptr<engine::Sprite> _blackHeart, _redHeart;
  std::vector<engine::Image*> _progressBarImages;  // one per difference of the level
  std::shared_ptr<engine::Sprite> _fillBar, _barBackground;

  // [SECTION] State
  int currentLives = 3;
  int currentProgres = 0;
  bool levelFinished = false;  // the last difference is found; taps do nothing any more

  ::Differentiator* Differentiator() const { return _differentiator; }

  // Shows the current level's pair and hands it to the detector.
  void InitializeSpotIt();
  void UpdateLivesHeart(int increaseAmount) override;
  void UpdateProgressBar(int increaseAmount) override;
  // A copy of the found or the miss marker on each picture at picture pixel (x, y).
  void SpawnCircles(int touchPositionX, int touchPositionY, bool isCorrect) override;

  // Rings a difference not yet found and not already ringed, on both pictures; false when
  // there is none left to show.
  bool ShowHint();
  // True when ShowHint would ring one: a difference is left that is neither found nor ringed.
  bool HasHintToShow() const;
  // The picture pixels of the differences ringed by a hint and not found yet (seed points).
  std::vector<glm::ivec2> HintedDifferences() const;
  // The screen point over picture pixel (x, y) of picture 1 or 2 (the circles' mapping).
  glm::vec2 PictureToScreen(int picture, int x, int y) const;

 private:
  struct Hint {
    int seedX, seedY;  // a lattice point of the ringed region
    std::vector<engine::GameObject*> rings;
  };
  std::vector<engine::GameObject*> PlaceOnBoth(const engine::Prefab& marker, int x, int y);
  void RemoveFoundHints();
  // The first difference not found and not ringed yet; none when every one is.
  std::optional<Differentiator::PendingRegion> NextHintRegion() const;
  void FinishLevel();
  std::vector<Hint> hints;

 protected:
  void OnEnable() override;
};
