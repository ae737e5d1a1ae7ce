/*
 * Takes the payment for a locked background and animates the coin counter. Unlock_Clicked reads
 * the background's index from the scene builder, clears its lock flag in the game data, takes the
 * price, then starts the count and a delayed close. The count is a routine that keeps its progress
 * in timer, which OnViewLoad sets back to zero.
 */
#include "builder/UnlockSceneView.h"

#include <string>
#include <vector>

#include "builder/SceneBuilderManager.h"
#include "builder/SceneChooserView.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LocalizedLabels.h"
#include "core/RefusalSign.h"
#include "core/ViewManager.h"
#include "engine/gfx/Texture.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "jigsaw/UnlockView.h"

void UnlockSceneView::Awake() {
  if (_closeButton) _closeButton->onClick.AddListener([this] { Close_Clicked(); });
  if (_unlockButton) _unlockButton->onClick.AddListener([this] { Unlock_Clicked(); });
}

void UnlockSceneView::OnViewLoad() {
  FillLocalizedLabels({{_unlockText, "unlock_scene"}});
  if (_puzzlePicture) _puzzlePicture->texture = CurrentSceneBG;
  if (_coinText) _coinText->text = std::to_string(GameManager::data->gameData.coins);
  timer = 0.0f;
  AView::OnViewLoad();
}

void UnlockSceneView::Close_Clicked() {
  GameManager::view->RemovePopUpView(true);
  PlayButtonFeedback(_closeButton);
}

void UnlockSceneView::Unlock_Clicked() {
  GameData& data = GameManager::data->gameData;
  const int index = GameManager::builder->BackgroundIndex;
  // A second tap while the pop-up waits to close finds the background free and pays nothing.
  const bool locked = index >= 0 && SceneChooserView::IsBackGroundLocked(index);
  // Exactly enough coins is accepted: with a price of 50, a balance of 50 leaves 0 and passes,
  // while 49 gives -1 and is refused before anything changes.
  if (locked && data.coins - amount < 0) {
    if (_coinRefusal) _coinRefusal->Show();
    return;
  }
  if (locked) {
    std::vector<bool>& locks =
        data.sceneBackGroundLocked ? *data.sceneBackGroundLocked : data.sceneBackGroundLocked.emplace();
    // Entries added to reach the index start as locked, so growing a short list frees no other
    // background.
    if (locks.size() <= static_cast<std::size_t>(index)) locks.resize(static_cast<std::size_t>(index) + 1, true);
    locks[static_cast<std::size_t>(index)] = false;
    data.credit_coins(-amount);
    UpdateCoins();
    Invoke([this] { RemovePopUp(); }, kRemoveDelay, "RemovePopUp");
  }
  PlayButtonFeedback(_unlockButton);
}

void UnlockSceneView::UpdateCoins() { StartRoutine(AnimateNumber(GameManager::data->gameData.coins, kCountSeconds)); }

void UnlockSceneView::RemovePopUp() { GameManager::view->RemovePopUpView(true); }

// Runs one step a frame until time has passed, then writes the exact target, so rounding in the
// steps cannot leave a wrong balance on show. Zeroing timer at the end lets the next count run its
// full length.
engine::Routine UnlockSceneView::AnimateNumber(std::int32_t targerNumber, float time) {
  while (timer < time) {
    if (_coinText)
      _coinText->text = std::to_string(CounterStep(ShownNumber(_coinText, targerNumber), targerNumber, timer, time));
    timer += engine::Time::DeltaTime();
    co_await engine::NextFrame{};
  }
  if (_coinText) _coinText->text = std::to_string(targerNumber);
  timer = 0.0f;
}
