/*
 * Runs one purchase from opening to close on state shared between the steps: the price fixed at
 * load, the balance in the game data and the timer of the count-down. A tap on the unlock button
 * checks the balance, takes the coins, starts the counter routine and then branches to the hint or
 * the level, each finishing through a delayed call. The counter keeps its current value only in
 * the label's text, which is read back every frame. Scene references are tested before use, so a
 * missing one drops its effect, not the purchase.
 */
#include "jigsaw/UnlockView.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LocalizedLabels.h"
#include "core/RefusalSign.h"
#include "core/ViewManager.h"
#include "engine/gfx/Sprite.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "jigsaw/PuzzleGenerator_Runtime.h"
#include "progress/LevelManager.h"

// The share applies to what is left, not to the starting distance, so repeated calls close in
// faster than a straight line. With target 30 and time 0.8, a label at 50 goes to 40 at timer 0.4;
// a call at 0.6 then takes 0.75 of the remaining 10 and gives 32. A time of zero or less jumps
// straight to the target.
std::int32_t CounterStep(std::int32_t shown, std::int32_t target, float timer, float time) {
  const double share = time > 0.0f ? std::clamp(static_cast<double>(timer) / time, 0.0, 1.0) : 1.0;
  // nearbyint rounds in the current mode, which is to-nearest-even.
  return static_cast<std::int32_t>(std::nearbyint(shown + share * (static_cast<double>(target) - shown)));
}

// Only leading digits, with an optional minus, are needed: "12 left" gives 12. Empty text, a
// leading space or a number too large for 32 bits gives the fallback.
std::int32_t ShownNumber(const engine::Text* label, std::int32_t fallback) {
  if (!label) return fallback;
  std::int32_t value = 0;
  const std::string& text = label->text;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end != text.data() ? value : fallback;
}

namespace {
void SetShown(engine::Button* button, bool value) {
  if (button) button->gameObject()->SetActive(value);
}
}  // namespace

void UnlockView::Awake() {
  // A second pass would add the listeners again, and one tap could then pay twice.
  if (bound) return;
  bound = true;
  if (_closeButton) _closeButton->onClick.AddListener([this] { Close_Clicked(); });
  if (_unlockButton) _unlockButton->onClick.AddListener([this] { Unlock_Clicked(); });
}

void UnlockView::Start() { GameScreen(); }

// Only a successful lookup is kept; a null result is looked up again on the next call, so callers
// must test for null.
GameView* UnlockView::GameScreen() {
  if (!gameView) {
    auto found = GameManager::view->Views().find(GAME);
    if (found != GameManager::view->Views().end()) gameView = dynamic_cast<GameView*>(found->second);
  }
  return gameView;
}

void UnlockView::OnViewLoad() {
  if (engine::Canvas* canvas = GameManager::Instance->_viewCanvas) canvas->sortingOrder = 1;
  SetShown(_closeButton, true);
  // The price is fixed here, before the label is filled, so the amount shown is the amount
  // charged.
  amount = IsHintPanel ? _hintAmount : _puzzleAmount;
  if (_buyHintPanel) _buyHintPanel->SetActive(IsHintPanel);
  if (_buyPuzzlePanel) _buyPuzzlePanel->SetActive(!IsHintPanel);
  if (_priceText) _priceText->text = std::to_string(amount);
  SetShown(_unlockButton, true);
  if (_coinText) _coinText->text = std::to_string(GameManager::data->gameData.coins);
  FillLocalizedLabels({{_unlockText, "unlock"}});
  if (_puzzlePicture) _puzzlePicture->texture = LevelTexture;
  // A count-down that never reached its end leaves the timer part-way, and the next one would
  // start with that share already elapsed.
  timer = 0.0f;
  AView::OnViewLoad();
}

void UnlockView::OnViewRemove() {
  if (engine::Canvas* canvas = GameManager::Instance->_viewCanvas) canvas->sortingOrder = -1;
  AView::OnViewRemove();
}

void UnlockView::Unlock_Clicked() {
  GameData& data = GameManager::data->gameData;
  // A balance equal to the price is enough: 20 coins at a price of 20 leave 0.
  if (data.coins - amount < 0) {
    // Closing here would look to a child as if the tap did nothing: the pop-up stays, with
    // the price and the coins side by side, and the counter shows why.
    if (_coinRefusal) _coinRefusal->Show();
    return;
  }
  PlayClickSound();
  data.credit_coins(-amount);
  // Must follow the charge, because the new balance is read as the target while the label still
  // shows the old one.
  UpdateCoins();
  // With both buttons hidden, no second payment or early close can be tapped during the delay
  // before the pop-up goes.
  SetShown(_unlockButton, false);
  SetShown(_closeButton, false);
  if (IsHintPanel) {
    UnlockHint();
  } else {
    UnlockLevel();
  }
}

void UnlockView::UnlockHint() {
  GameManager::level->IsHintLocked = false;
  if (GameView* game = GameScreen()) game->HintBought();
  // The delay is longer than the count-down, 1.0 s against 0.8 s, so the final balance is seen
  // before the pop-up closes.
  Invoke([this] { RemovePopUp(); }, kUnlockDelay, "RemovePopUp");
}

void UnlockView::UnlockLevel() {
  GameManager::level->UnlockLevel(LevelClickedIndex);
  Invoke([this] { LoadLevel(); }, kUnlockDelay, "LoadLevel");
}

void UnlockView::Close_Clicked() {
  RemovePopUp();
  PlayButtonFeedback(_closeButton);
}

void UnlockView::RestoreGameScreen() {
  const ViewManager& views = *GameManager::view;
  // Over any other full view there is nothing to bring back, so the game screen is left untouched.
  if (!views.CurrentFullView || views.CurrentFullView->View() != GAME) return;
  if (GameView* game = GameScreen()) game->EnablePostPlayButtons(!IsHintPanel);
  const LevelManager& levels = *GameManager::level;
  if (levels.PuzzleGenerator && levels.PuzzleGenerator->parentPuzzle)
    levels.PuzzleGenerator->parentPuzzle->SetActive(true);
}

void UnlockView::RemovePopUp() {
  RestoreGameScreen();
  // Without the reload: the game screen's load step would lock the hint again.
  GameManager::view->RemovePopUpView(false);
}

void UnlockView::LoadLevel() {
  if (!LevelTexture) {
    engine::Log::Error("UnlockView: no picture for level " + std::to_string(LevelClickedIndex));
    GameManager::view->RemovePopUpView(true);
    return;
  }
  if (GameView* game = GameScreen(); game && game->_loading) game->_loading->SetActive(true);
  GameManager::view->RemovePopUpView(true);
  auto sprite = engine::Sprite::Create(LevelTexture, glm::vec2{0.0f, 0.0f});
  GameManager::level->LoadLevel(LevelClickedIndex, sprite);
}

void UnlockView::UpdateCoins() { StartRoutine(AnimateNumber(GameManager::data->gameData.coins, kCountDownSeconds)); }

engine::Routine UnlockView::AnimateNumber(std::int32_t targerNumber, float time) {
  while (timer < time) {
    if (_coinText)
      _coinText->text = std::to_string(CounterStep(ShownNumber(_coinText, targerNumber), targerNumber, timer, time));
    timer += engine::Time::DeltaTime();
    co_await engine::NextFrame{};
  }
  // The last frame in the loop uses a timer still below the limit and may stop short, so the exact
  // balance is written here.
  if (_coinText) _coinText->text = std::to_string(targerNumber);
  timer = 0.0f;
}
