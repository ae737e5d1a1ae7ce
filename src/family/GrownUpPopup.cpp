/*
 * Asks three random digits by their words and runs a stored action once they are typed in order. A
 * caller reaches the single gate through `instance`; handing over an action draws a new question,
 * and each key press is then checked against the digit at position `count`. The third press
 * decides: it either closes the panel and runs the action, or shakes the input and lets the same
 * question be tried again.
 */
#include "family/GrownUpPopup.h"

#include <array>
#include <string_view>
#include <utility>

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace {

constexpr std::array<std::string_view, 10> kDigitKeys = {"Zero", "One", "Two",   "Three", "Four",
                                                         "Five", "Six", "Seven", "Eight", "Nine"};

void SetLocalized(engine::Text* label, std::string_view key) {
  if (!label) return;
  label->text = GameManager::local->GetLocalizedValue(key);
  GameManager::local->SetFont(label);
}

}  // namespace

void GrownUpPopup::Awake() {
  // The first gate to wake stays registered; a second one does not replace it.
  if (!instance) instance = this;
}

void GrownUpPopup::OnDestroy() {
  if (instance == this) instance = nullptr;
}

bool GrownUpPopup::AskGrownUp(std::function<void()> action) {
  engine::GameObject* panel = GameManager::Instance->grownUpPanel;
  // Both are checked before anything is shown, so the panel never opens here without an action
  // behind it.
  if (!instance || !panel) {
    engine::Log::Error("No parental gate in the interface; the grown-up action stays closed");
    return false;
  }
  panel->SetActive(true);
  instance->AddOnParentAccessListener(std::move(action));
  return true;
}

bool GrownUpPopup::IsShown() {
  const engine::GameObject* panel = GameManager::Instance->grownUpPanel;
  return panel && panel->ActiveInHierarchy();
}

void GrownUpPopup::AddOnParentAccessListener(std::function<void()> action) {
  // The new question comes first, so digits typed for an earlier caller cannot count towards this
  // action.
  ResetData();
  onParentAccess = std::move(action);
}

void GrownUpPopup::ResetData() {
  count = 0;
  if (inputText) inputText->text.clear();
  isRight = true;
  selectedIndex.clear();

  stringNum.clear();
  for (std::string_view key : kDigitKeys) stringNum.push_back(GameManager::local->GetLocalizedValue(key));

  for (std::size_t p = 0; p < kDigitsAsked; ++p) {
    int digit = engine::Random::Range(0, static_cast<int>(stringNum.size()));
    selectedIndex.push_back(digit);
    if (p < numbers.size() && numbers[p]) {
      numbers[p]->text = stringNum[static_cast<std::size_t>(digit)];
      GameManager::local->SetFont(numbers[p]);
    }
  }

  SetLocalized(_grownUpText, "grown_up");
  SetLocalized(_pleaseEnterText, "please_enter_number");
}

void GrownUpPopup::OnNumberButtonClick(int index) {
  if (stopClick) return;
  // A press before any question was drawn (or after all three digits) has nothing to match.
  if (count < 0 || static_cast<std::size_t>(count) >= selectedIndex.size()) return;
  if (inputText) inputText->text += std::to_string(index);
  // A wrong digit is only remembered, and the verdict waits for the third. With 4, 0, 7 asked and
  // 4, 1, 7 typed, the second press clears `isRight` and the third starts the shake.
  if (selectedIndex[static_cast<std::size_t>(count)] != index) isRight = false;
  ++count;
  if (count < kDigitsAsked) return;

  if (isRight) {
    // The panel is hidden first, so the action may show it again without having it closed
    // afterwards.
    CloseButtonClick();
    if (onParentAccess) onParentAccess();
    return;
  }
  stopClick = true;
  // With no text to shake there is no tween to call EndShake, and `stopClick` would block the pad
  // for good.
  if (!inputText) {
    EndShake();
    return;
  }
  engine::Tweens::PunchPosition(inputText->gameObject(), {3.0f, 0.0f}, 0.5f, 10, 1.0f)->OnComplete([this] {
    EndShake();
  });
}

void GrownUpPopup::EndShake() {
  count = 0;
  if (inputText) inputText->text.clear();
  isRight = true;
  stopClick = false;
}

void GrownUpPopup::CloseButtonClick() {
  if (gameObject()->ChildCount() > 0) gameObject()->Child(0)->SetActive(false);
}
