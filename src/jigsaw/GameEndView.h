#pragma once
// The puzzle-complete reward (EView GAME_END, POPUP), opened by LevelManager after the first
// completion of a picture-pack level. The reward is credited as soon as the pop-up opens; the
// collect tap opens the box, flies the coins to the counter and the dinosaur piece out of the
// box, counts the counter up, and 3 s later hands over to the next-puzzle picker. Closing the
// pop-up (hiding it) ends its count-up and pending sounds.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/AView.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// The reward box: shows `closedFrame` until the trigger "open", then plays `openingFrames`
// one after another, `frameSeconds` each, and stays on the last.
class BoxAnimator : public engine::Behaviour {
 public:
  static constexpr const char* kOpenTrigger = "open";

  engine::Image* image = nullptr;
  std::shared_ptr<engine::Sprite> closedFrame;
  std::vector<std::shared_ptr<engine::Sprite>> openingFrames;
  float frameSeconds = 0.15f;

  void SetTrigger(std::string_view trigger);
  // Back to the closed box.
  void ResetBox();
  bool IsOpened() const { return opened; }

 private:
  engine::Routine PlayOpening();
  bool opened = false;
};

class GameEndView : public AView, public IRewardView {
 public:
  static constexpr std::int32_t kLoopSound = 5;  // plays until the collect tap
  static constexpr std::int32_t kCollectSound = 2;
  static constexpr std::int32_t kCoinMovingSound = 4;
  static constexpr float kCollectSoundDelay = 0.5f;
  static constexpr float kCoinMovingSoundDelay = 1.3f;
  static constexpr float kCoinFlightSeconds = 0.85f;
  static constexpr float kCoinFirstDelay = 1.0f;
  static constexpr float kCoinSpacing = 0.2f;  // seconds between two coins leaving
  static constexpr float kDinoFlightSeconds = 2.0f;
  static constexpr float kDinoDelay = 1.0f;
  static constexpr float kNextViewDelay = 3.0f;  // seconds from the collect tap to the picker
  static constexpr float kCountUpSeconds = 2.5f;
  static constexpr float kCountUpDelay = 1.0f;

  // [SECTION] Scene data
  engine::Button* _collectButton = nullptr;
  BoxAnimator* _boxAnimator = nullptr;
  std::vector<engine::RectTransform*> coins;  // flight order
  engine::RectTransform* _dinoPiece = nullptr;
  engine::RectTransform* _dinoPieceMidPos = nullptr;
  engine::RectTransform* _dinoPieceEndPos = nullptr;
  engine::RectTransform* initialPosition = nullptr;
  engine::RectTransform* finalPosition = nullptr;
  engine::Text* _coinText = nullptr;
  std::int32_t coinCreditAmount = kDefaultCredit;

  // [SECTION] State
  float timer = 0.0f;  // seconds into the running count-up

  EView View() const override { return GAME_END; }
  EViewType Type() const override { return POPUP; }
  std::int32_t RewardCoins() const override { return coinCreditAmount; }
  void OnViewLoad() override;

  void Collect_Clicked();
  void PlayCoinMoveAnimation();
  void PlayDinoPieceAnimation();
  void PlayCollectAudio();
  void PlayCoinMovingAudio();
  void LoadNextPuzzleView();
  engine::Routine AnimateNumber(std::int32_t targerNumber, float time, float delay);

 protected:
  void Awake() override;

 private:
  bool bound = false;
};
