#pragma once
// The coin unlock pop-up (EView UNLOCK, POPUP): spends coins on a locked level or on the hint
// of the game screen. The opener sets IsHintPanel, LevelClickedIndex and LevelTexture before
// LoadView(UNLOCK).
//
// A paid unlock hides both buttons, counts the coin counter down for 0.8 s and 1 s later
// either closes the pop-up (hint: IsHintLocked stays false until the game screen's next load
// step) or starts the level. Too few coins take nothing and leave the pop-up open with the
// price in view: the coin counter shows the refusal sign (it shakes, the knock plays, the
// no-entry mark shows).
#include <cstdint>
#include <memory>

#include "core/AView.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Routine.h"
#include "jigsaw/GameView.h"

namespace engine {
class Button;
class GameObject;
class RawImage;
class Text;
}  // namespace engine

class RefusalSign;

// One frame of a coin counter: `shown` moves by the elapsed share clamp(timer / time, 0, 1)
// of the distance still left to `target`, to the nearest integer (an exact half to even).
std::int32_t CounterStep(std::int32_t shown, std::int32_t target, float timer, float time);
// The number a counter label shows; `fallback` when it shows none.
std::int32_t ShownNumber(const engine::Text* label, std::int32_t fallback);

class UnlockView : public AView, public IHintUnlockView {
 public:
  static constexpr float kCountDownSeconds = 0.8f;
  static constexpr float kUnlockDelay = 1.0f;  // seconds from the payment to the close or the level

  // [SECTION] Set by the opener
  bool IsHintPanel = false;
  std::int32_t LevelClickedIndex = 0;
  std::shared_ptr<engine::Texture> LevelTexture;

  // [SECTION] Scene data
  engine::Button* _closeButton = nullptr;
  engine::Button* _unlockButton = nullptr;
  engine::GameObject* _buyHintPanel = nullptr;
  engine::GameObject* _buyPuzzlePanel = nullptr;
  engine::RawImage* _puzzlePicture = nullptr;
  engine::Text* _coinText = nullptr;
  engine::Text* _priceText = nullptr;
  engine::Text* _unlockText = nullptr;
  RefusalSign* _coinRefusal = nullptr;  // on the coin counter: too few coins
  std::int32_t _hintAmount = 20;        // price of the hint (a setting)
  std::int32_t _puzzleAmount = 20;      // price of a level (a setting)

  // [SECTION] State
  std::int32_t amount = 20;  // the price of this opening
  float timer = 0.0f;        // seconds into the running count-down
  GameView* gameView = nullptr;

  EView View() const override { return UNLOCK; }
  EViewType Type() const override { return POPUP; }
  void SetIsHintPanel(bool value) override { IsHintPanel = value; }

  void OnViewLoad() override;
  void OnViewRemove() override;

  void Close_Clicked();
  void Unlock_Clicked();
  void RemovePopUp();
  void UnlockHint();
  void UnlockLevel();
  void LoadLevel();
  void UpdateCoins();
  engine::Routine AnimateNumber(std::int32_t targerNumber, float time);

 protected:
  void Awake() override;
  void Start() override;

 private:
  GameView* GameScreen();
  // Over the game screen: the replay and next buttons (level variant only) and the finished
  // puzzle come back.
  void RestoreGameScreen();
  bool bound = false;
};
