/*
 * Offers the levels of the current mode one at a time, starting from a random one, and either
 * plays the chosen level or passes it to the unlock pop-up. The index is the shared state:
 * built-in pictures come first and downloaded ones after them, while the daily mode numbers its
 * own. Whatever changes the index must call ConfigureDisplayImage, because the play button relies
 * on the `locked` flag set there. The puzzle behind is hidden on opening and shown again only by
 * the close button.
 */
#include "jigsaw/NextPuzzleView.h"

#include <string>

#include "content/DownloadManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LocalizedLabels.h"
#include "core/ViewManager.h"
#include "engine/gfx/Sprite.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "jigsaw/GameView.h"
#include "jigsaw/PuzzleGenerator_Runtime.h"
#include "jigsaw/UnlockView.h"
#include "progress/DailyBonusManager.h"
#include "progress/LevelManager.h"

namespace {
// Null both when no view is registered under the key and when the registered one is of another
// class, so callers test a single result.
template <typename T>
T* RegisteredView(EView view) {
  auto found = GameManager::view->Views().find(view);
  return found == GameManager::view->Views().end() ? nullptr : dynamic_cast<T*>(found->second);
}
}  // namespace

void NextPuzzleView::Awake() {
  if (bound) return;
  bound = true;
  if (_playButton) _playButton->onClick.AddListener([this] { PlayButton_Clicked(); });
  if (_nextButton) _nextButton->onClick.AddListener([this] { NextButton_Clicked(); });
  if (_previousButton) _previousButton->onClick.AddListener([this] { PreviousButton_Clicked(); });
  if (_closeButton) _closeButton->onClick.AddListener([this] { CloseButton_Clicked(); });
}

void NextPuzzleView::Start() { LookUpUnlockView(); }

void NextPuzzleView::LookUpUnlockView() {
  // Called at Start and again before a locked level is handed over, in case the pop-up was not yet
  // registered the first time.
  if (!unlockView) unlockView = RegisteredView<UnlockView>(UNLOCK);
}

void NextPuzzleView::ShowPuzzle(bool value) {
  const LevelManager& levels = *GameManager::level;
  if (levels.PuzzleGenerator && levels.PuzzleGenerator->parentPuzzle)
    levels.PuzzleGenerator->parentPuzzle->SetActive(value);
}

void NextPuzzleView::OnViewLoad() {
  AView::OnViewLoad();
  gameView = RegisteredView<GameView>(GAME);
  ShowPuzzle(false);
  LevelManager& levels = *GameManager::level;
  // Daily pictures are counted in the saved data. For the other modes, 20 built-in and 30
  // downloaded pictures give 50 levels, numbered 0 to 49.
  if (levels.CurrentMode == DAILYREWARD) {
    maxLevelIndex = GameManager::data->gameData.dailyBonusNumber;
  } else {
    maxLevelIndex = GameManager::download->texArrayLength +
                    static_cast<std::int32_t>(levels.CurrentModeContainer().LevelImages.size());
  }
  currentLevelIndex = maxLevelIndex > 0 ? engine::Random::Range(0, maxLevelIndex) : 0;
  ConfigureDisplayImage();
  FillLocalizedLabels({{_nextPuzzleText, "nextPuzzle"}, {_playButtonText, "play"}});
}

std::shared_ptr<engine::Texture> NextPuzzleView::GetLevelTexture() const {
  const auto& builtIn = GameManager::level->CurrentModeContainer().LevelImages;
  const auto builtInCount = static_cast<std::int32_t>(builtIn.size());
  // Tested first: a negative index would pass the built-in check below and turn into a huge one
  // when cast to size_t.
  if (currentLevelIndex < 0) return nullptr;
  if (GameManager::level->CurrentMode == DAILYREWARD) return GameManager::daily->LevelTexture(currentLevelIndex);
  if (currentLevelIndex < builtInCount) {
    auto sprite = builtIn[static_cast<std::size_t>(currentLevelIndex)].GetSprite();
    return sprite ? sprite->texture() : nullptr;
  }
  // With 20 built-in pictures, level 23 is slot 3 of the downloads. A slot beyond the array gives
  // no picture, which PlayButton_Clicked refuses.
  const auto slot = static_cast<std::size_t>(currentLevelIndex - builtInCount);
  const auto& slots = GameManager::download->texArray;
  return slot < slots.size() ? slots[slot] : nullptr;
}

void NextPuzzleView::ConfigureDisplayImage() {
  if (_levelIcon) _levelIcon->texture = GetLevelTexture();
  // Remembered for PlayButton_Clicked, so the tap acts on the same lock state that the icon shows.
  locked = GameManager::level->IsLevelLocked(currentLevelIndex);
  if (_lock) _lock->SetEnabled(locked);
}

// Wraps past the end: with 5 levels, 4 is followed by (4 + 1) % 5 = 0.
void NextPuzzleView::NextButton_Clicked() {
  // With no level to offer there is nothing to step to (and no modulo by zero).
  currentLevelIndex = maxLevelIndex > 0 ? (currentLevelIndex + 1) % maxLevelIndex : 0;
  ConfigureDisplayImage();
  PlayButtonFeedback(_nextButton);
}

void NextPuzzleView::PreviousButton_Clicked() {
  // Wraps with a test rather than a modulo, since -1 % 5 is -1 in C++: with 5 levels, 0 steps back
  // to 4.
  currentLevelIndex -= 1;
  if (currentLevelIndex < 0) currentLevelIndex = maxLevelIndex > 0 ? maxLevelIndex - 1 : 0;
  ConfigureDisplayImage();
  PlayButtonFeedback(_previousButton);
}

void NextPuzzleView::PlayButton_Clicked() {
  PlayButtonFeedback(_playButton);
  std::shared_ptr<engine::Texture> picture = GetLevelTexture();
  // Checked before the lock, so the unlock pop-up is not opened for a level without a picture.
  if (!picture) {
    // No puzzle can be made from a picture that is not there (a failed download): the picker
    // stays open so another level can be chosen.
    engine::Log::Message("NextPuzzleView: the picture of level " + std::to_string(currentLevelIndex) +
                         " is not loaded");
    return;
  }
  if (locked) {
    LookUpUnlockView();
    if (unlockView) {
      // The pop-up is told its level before it opens. The hint mark is cleared because a hint tap
      // in GameView may have set it on this same pop-up.
      unlockView->LevelTexture = picture;
      unlockView->IsHintPanel = false;
      unlockView->LevelClickedIndex = currentLevelIndex;
    }
    GameManager::view->RemovePopUpView(true);
    GameManager::view->LoadView(UNLOCK);
    return;
  }
  // The old scenes are unloaded before the level changes. InitializeGame only arms the load, so
  // LoadLevel below still comes in time for it.
  if (gameView) {
    gameView->UnloadGamesScenes();
    gameView->InitializeGame();
  }
  texture = picture;
  GameManager::level->LoadLevel(currentLevelIndex, engine::Sprite::Create(texture, glm::vec2{0.0f, 0.0f}));
}

void NextPuzzleView::CloseButton_Clicked() {
  // The finished puzzle comes back into view, so replay and next are offered beside it;
  // InitializeGame hides them again when a game starts.
  if (gameView) gameView->EnablePostPlayButtons(true);
  GameManager::view->RemovePopUpView(false);
  ShowPuzzle(true);
  PlayButtonFeedback(_closeButton);
}
