#pragma once
// The background unlock pop-up (EView UNLOCK_SCENE, POPUP), opened by the scene chooser for a
// locked background. The chooser sets SceneBuilderManager::BackgroundIndex and CurrentSceneBG
// before LoadView(UNLOCK_SCENE).
//
// Unlock with enough coins: the background's lock flag is cleared, the price is taken, the coin
// counter counts down to the new balance over 0.8 s and the pop-up closes 1 s later, reloading
// the chooser. With too few coins nothing is taken and the pop-up stays: the coin counter shows
// the refusal sign (it shakes, the knock plays, the no-entry mark shows), the price in view.
#include <cstdint>
#include <memory>

#include "core/AView.h"
#include "engine/scene/Routine.h"

namespace engine {
class Button;
class RawImage;
class Text;
class Texture;
}  // namespace engine

class RefusalSign;

class UnlockSceneView : public AView {
 public:
  static constexpr float kCountSeconds = 0.8f;
  static constexpr float kRemoveDelay = 1.0f;  // seconds from the payment to the close

  // [SECTION] Set by the opener
  std::shared_ptr<engine::Texture> CurrentSceneBG;  // the picture of the background to unlock

  // [SECTION] Scene data
  engine::Button* _closeButton = nullptr;
  engine::Button* _unlockButton = nullptr;
  engine::RawImage* _puzzlePicture = nullptr;
  engine::Text* _coinText = nullptr;
  engine::Text* _priceText = nullptr;  // its text is set with the layout
  engine::Text* _unlockText = nullptr;
  RefusalSign* _coinRefusal = nullptr;  // on the coin counter: too few coins
  std::int32_t amount = 50;             // the price of a background (a setting)

  // [SECTION] State
  float timer = 0.0f;  // seconds into the running count

  EView View() const override { return UNLOCK_SCENE; }
  EViewType Type() const override { return POPUP; }
  void OnViewLoad() override;

  void Close_Clicked();
  void Unlock_Clicked();
  void UpdateCoins();
  void RemovePopUp();
  engine::Routine AnimateNumber(std::int32_t targerNumber, float time);

 protected:
  void Awake() override;
};
