#pragma once
// The next-puzzle picker (EView NEXT_PUZZLE, POPUP) over the game screen after a puzzle: opens
// on a random level of the current mode, steps forward and back through the mode's levels
// (wrapping at both ends), shows a lock on locked ones, and plays the shown level at once or
// sends it to the coin unlock pop-up.
//
// Levels are the mode's built-in pictures first, then the pictures of DownloadManager's
// texArray; in the daily reward mode only the first dailyBonusNumber levels are offered.
// While it is open the finished puzzle's pieces are hidden; closing shows them again with the
// game screen's replay and next buttons.
#include <cstdint>
#include <memory>

#include "core/AView.h"
#include "engine/gfx/Texture.h"

namespace engine {
class Button;
class Image;
class RawImage;
class Text;
}  // namespace engine
class GameView;
class UnlockView;

class NextPuzzleView : public AView {
 public:
  // [SECTION] Scene data
  engine::Button* _playButton = nullptr;
  engine::Button* _nextButton = nullptr;
  engine::Button* _previousButton = nullptr;
  engine::Button* _closeButton = nullptr;
  engine::RawImage* _levelIcon = nullptr;
  engine::Image* _lock = nullptr;
  engine::Text* _nextPuzzleText = nullptr;
  engine::Text* _playButtonText = nullptr;

  // [SECTION] State
  std::int32_t currentLevelIndex = 0;  // the level shown
  std::int32_t maxLevelIndex = 0;      // levels to step through (exclusive bound)
  bool locked = false;                 // whether the shown level is locked
  GameView* gameView = nullptr;        // looked up at each load
  UnlockView* unlockView = nullptr;
  std::shared_ptr<engine::Texture> texture;  // the picture of the level last started here

  EView View() const override { return NEXT_PUZZLE; }
  EViewType Type() const override { return POPUP; }
  void OnViewLoad() override;

  void ConfigureDisplayImage();
  // The shown level's picture; null when it is not loaded (an empty slot of texArray).
  std::shared_ptr<engine::Texture> GetLevelTexture() const;

  void PlayButton_Clicked();
  void NextButton_Clicked();
  void PreviousButton_Clicked();
  void CloseButton_Clicked();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void LookUpUnlockView();
  void ShowPuzzle(bool value);
  bool bound = false;
};
