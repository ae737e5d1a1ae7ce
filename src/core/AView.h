#pragma once
// Base of every screen: a behaviour on the screen's root object, shown and hidden by the
// ViewManager and never created or destroyed during a run.
//
// Lifecycle calls, as the ViewManager makes them:
//   OnViewLoad    the screen is being opened, or re-opened when a pop-up above it closes with
//                 reloading
//   OnViewUnLoad  another screen is being opened over or instead of this one; base: input off
//   OnViewReady   the screen has become the current one; base: input on
//   OnViewRemove  the screen is being closed
// An override that wants the input switching calls the base version too.
#include <cstdint>

#include "core/EView.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class CanvasGroup;
}

class AView : public engine::Behaviour {
 public:
  engine::CanvasGroup* _canvasGroup = nullptr;  // the screen's input gate; may be absent

  virtual EView View() const = 0;
  virtual EViewType Type() const = 0;

  virtual void OnViewLoad() {}
  virtual void OnViewUnLoad();
  virtual void OnViewReady();
  virtual void OnViewRemove() {}

 protected:
  void SetInputEnabled(bool on);
};

// The game screen's part in a finished puzzle: LevelManager calls it on the screen registered
// as GAME when the last piece is placed (the screen hides its hint button).
class IMissionCompletedView {
 public:
  virtual ~IMissionCompletedView() = default;
  virtual void MissionCompleted() = 0;
};

// A screen with a coin counter that can count up to the saved coins where the child is (coins
// credited while the screen is shown, for a puzzle left before its reward opened).
class ICoinCounterView {
 public:
  virtual ~ICoinCounterView() = default;
  virtual void CountCoinsUp() = 0;
};

// The puzzle-complete reward's amount: LevelManager credits it at once when the child leaves
// the game screen before the screen registered as GAME_END opens.
class IRewardView {
 public:
  static constexpr std::int32_t kDefaultCredit = 5;  // without a reward screen, and its default
  virtual ~IRewardView() = default;
  virtual std::int32_t RewardCoins() const = 0;
};
