#pragma once
// The spot-the-difference board: the level's two pictures side by side, a circle on both
// pictures at every tap, a row of hearts for the lives left and a segmented bar for the
// differences found. The detector of the scene reports finds and misses here; the taps reach
// the detector through Touch, one on each picture.
//
// The board never ends a level: at 0 lives misses still draw circles, and with the bar full
// finds still draw circles. Play ends when the player leaves the game screen.
#include <memory>
#include <vector>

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
  engine::GameObject* _circleParent = nullptr;
  std::vector<engine::Image*> _heartImages;  // one per life
  std::shared_ptr<engine::Sprite> _blackHeart, _redHeart;
  std::vector<engine::Image*> _progressBarImages;  // one per difference of the level
  std::shared_ptr<engine::Sprite> _fillBar, _barBackground;

  // [SECTION] State
  int currentLives = 3;
  int currentProgres = 0;

  ::Differentiator* Differentiator() const { return _differentiator; }

  // Shows the current level's pair and hands it to the detector.
  void InitializeSpotIt();
  void UpdateLivesHeart(int increaseAmount) override;
  void UpdateProgressBar(int increaseAmount) override;
  // A copy of the found or the miss marker on each picture at picture pixel (x, y).
  void SpawnCircles(int touchPositionX, int touchPositionY, bool isCorrect) override;

 protected:
  void OnEnable() override;
};
