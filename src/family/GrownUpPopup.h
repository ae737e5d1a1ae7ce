#pragma once
// The parental gate: one pop-up in the interface, shared by every grown-up action. It names
// three digits in words and asks for them on a number pad; only the right answer runs the
// action the caller handed over.
//
// The behaviour sits on the gate's object; that object's first child is the visible panel
// (GameManager::grownUpPanel). A caller shows the panel, then calls AddOnParentAccessListener
// on `instance` with its action.
//
// States: asking (digits accepted); shaking after a wrong third digit (0.5 s, presses
// ignored), then asking again with the same question; granted (panel hidden, action run).
// Closing the panel never runs the action.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class Text;
}

class GrownUpPopup : public engine::Behaviour {
 public:
  static constexpr int kDigitsAsked = 3;

  // The gate of the interface, set by the gate itself when it first wakes.
  static inline GrownUpPopup* instance = nullptr;

  // [SECTION] Scene data
  engine::Text* inputText = nullptr;     // the digits typed so far
  std::vector<engine::Text*> numbers;    // the three asked digits as words, left to right
  engine::Text* _grownUpText = nullptr;  // title
  engine::Text* _pleaseEnterText = nullptr;

  // [SECTION] State
  std::vector<std::string> stringNum;  // words of the digits 0..9, rebuilt on each reset
  std::vector<std::int32_t> selectedIndex;
  int count = 0;
  bool isRight = true;
  bool stopClick = false;
  std::function<void()> onParentAccess;  // replaced by each caller, kept after use

  // The caller's sequence in one call: shows GameManager::grownUpPanel and hands `action` to
  // `instance`. False (logged, the action dropped) when the interface has no gate.
  static bool AskGrownUp(std::function<void()> action);
  // True while the gate's panel is shown.
  static bool IsShown();

  // A new question, then `onParentAccess` becomes the action to run on the right answer.
  void AddOnParentAccessListener(std::function<void()> onParentAccess);
  // Draws three digits (repeats allowed) and empties the input.
  void ResetData();
  // One key of the number pad (digit 0..9).
  void OnNumberButtonClick(int index);
  // Hides the panel; the stored action and the counters stay.
  void CloseButtonClick();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void EndShake();
};
