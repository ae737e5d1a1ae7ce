/*
 * Pays the reward and plays its ceremony. OnViewLoad credits the coins while the counter still
 * shows the old balance, and puts the flying pieces back at their start. The collect tap then
 * starts the box, the flights, the sounds, the count-up and the hand-over together; they don't
 * wait for one another and are kept in step only by the delays in the header. The counter text and
 * `timer` together hold the progress of the count.
 */
#include "jigsaw/GameEndView.h"

#include <string>

#include "core/AnimationManager.h"
#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/ViewManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "jigsaw/PuzzleGenerator_Runtime.h"
#include "jigsaw/UnlockView.h"
#include "progress/LevelManager.h"

// [SECTION] BoxAnimator

void BoxAnimator::SetTrigger(std::string_view trigger) {
  // `opened` is set when the opening starts, not when it ends, so a repeated trigger can't run a
  // second PlayOpening over the first.
  if (trigger != kOpenTrigger || opened) return;
  opened = true;
  StartRoutine(PlayOpening());
}

// The routine is stopped first: an opening still under way would draw its next frame over the
// closed box.
void BoxAnimator::ResetBox() {
  StopAllRoutines();
  opened = false;
  if (image) image->sprite = closedFrame;
}

// Each frame is followed by its wait: four frames at 0.15 s show the last one at 0.45 s, and the
// routine ends at 0.6 s. With no frames the closed box stays.
engine::Routine BoxAnimator::PlayOpening() {
  for (const auto& frame : openingFrames) {
    if (image) image->sprite = frame;
    co_await engine::WaitSeconds{frameSeconds};
  }
}

// [SECTION] GameEndView

void GameEndView::Awake() {
  if (bound) return;
  bound = true;
  if (_collectButton) _collectButton->onClick.AddListener([this] { Collect_Clicked(); });
}

void GameEndView::OnViewLoad() {
  AView::OnViewLoad();
  if (_collectButton) _collectButton->interactable = true;
  if (_boxAnimator) _boxAnimator->ResetBox();
  const LevelManager& levels = *GameManager::level;
  // The finished puzzle is hidden here; NextPuzzleView's close button shows it again.
  if (levels.PuzzleGenerator && levels.PuzzleGenerator->parentPuzzle)
    levels.PuzzleGenerator->parentPuzzle->SetActive(false);
  GameData& data = GameManager::data->gameData;
  // Must come before the credit: with 100 coins and a reward of 50 the text starts at 100, and the
  // collect tap counts it up to 150.
  if (_coinText) _coinText->text = std::to_string(data.coins);
  GameManager::aud->PlaySfxSound(kLoopSound, true);
  // Paid now: the reward stays even if the app is left before the collect tap.
  data.credit_coins(coinCreditAmount);
  // A count-up cut short by closing the pop-up leaves `timer` part-way, and the next one would
  // start from there.
  timer = 0.0f;
  if (initialPosition) {
    const glm::vec3 start = initialPosition->WorldPosition();
    for (engine::RectTransform* coin : coins)
      if (coin) coin->SetWorldPosition(start);
    if (_dinoPiece) _dinoPiece->SetWorldPosition(start);
  }
}

void GameEndView::Collect_Clicked() {
  // The disabled button is the lock against a second tap, which would double the sounds, flights
  // and count-up.
  if (_collectButton && !_collectButton->interactable) return;
  GameManager::aud->StopSfx(kLoopSound);
  Invoke([this] { PlayCollectAudio(); }, kCollectSoundDelay, "PlayCollectAudio");
  Invoke([this] { PlayCoinMovingAudio(); }, kCoinMovingSoundDelay, "PlayCoinMovingAudio");
  if (_collectButton) _collectButton->interactable = false;
  if (_boxAnimator) _boxAnimator->SetTrigger(BoxAnimator::kOpenTrigger);
  PlayCoinMoveAnimation();
  PlayDinoPieceAnimation();
  Invoke([this] { LoadNextPuzzleView(); }, kNextViewDelay, "LoadNextPuzzleView");
  StartRoutine(AnimateNumber(GameManager::data->gameData.coins, kCountUpSeconds, kCountUpDelay));
}

void GameEndView::PlayCoinMoveAnimation() {
  if (!finalPosition) return;
  const glm::vec3 end = finalPosition->WorldPosition();
  // Coin i leaves at 1.0 + 0.2 × i seconds, so the third (i = 2) leaves at 1.4 s. An empty entry
  // keeps its turn and leaves a gap.
  for (std::size_t i = 0; i < coins.size(); ++i)
    if (coins[i])
      GameManager::anim->PlayCoinAnimation(coins[i], end, kCoinFlightSeconds,
                                           kCoinFirstDelay + kCoinSpacing * static_cast<float>(i));
}

void GameEndView::PlayDinoPieceAnimation() {
  if (!_dinoPiece || !_dinoPieceMidPos || !_dinoPieceEndPos) return;
  GameManager::anim->PlayDinoPieceAnimation(_dinoPiece, _dinoPieceMidPos->WorldPosition(),
                                            _dinoPieceEndPos->WorldPosition(), kDinoFlightSeconds, kDinoDelay);
}

void GameEndView::PlayCollectAudio() { GameManager::aud->PlaySFX(kCollectSound); }

void GameEndView::PlayCoinMovingAudio() { GameManager::aud->PlaySfxSound(kCoinMovingSound, false); }

void GameEndView::LoadNextPuzzleView() {
  GameManager::view->RemovePopUpView(true);
  GameManager::view->LoadView(NEXT_PUZZLE);
}

engine::Routine GameEndView::AnimateNumber(std::int32_t targerNumber, float time, float delay) {
  // Each frame reads the number back from the text as the start of the next step, so nothing else
  // may write to the text during the count.
  co_await engine::WaitSeconds{delay};
  while (timer < time) {
    if (_coinText)
      _coinText->text = std::to_string(CounterStep(ShownNumber(_coinText, targerNumber), targerNumber, timer, time));
    timer += engine::Time::DeltaTime();
    co_await engine::NextFrame{};
  }
  // Ends on the exact balance, whatever the last step came to.
  if (_coinText) _coinText->text = std::to_string(targerNumber);
  timer = 0.0f;
}
