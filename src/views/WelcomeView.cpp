/*
 * Writes the picked age group straight into the shared game data and draws the check boxes from
 * there. Awake wires the buttons, each load fills the labels and the ticks, and a tap stores the
 * index before redrawing. Play therefore has nothing left to store and only closes the pop-up.
 */
#include "views/WelcomeView.h"

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/ViewManager.h"
#include "engine/device/DeviceServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void WelcomeView::Awake() {
  if (_privacyPolicyButton) _privacyPolicyButton->onClick.AddListener([this] { PrivacyPolicy_Clicked(); });
  if (_playButton) _playButton->onClick.AddListener([this] { Play_Clicked(); });
  // The capture copies j, so each box keeps reporting its own index after the loop ends.
  for (std::size_t j = 0; j < _ageButtons.size(); ++j)
    if (_ageButtons[j].button)
      _ageButtons[j].button->onClick.AddListener([this, j] { Age_Clicked(static_cast<int>(j)); });
}

void WelcomeView::OnViewLoad() {
  AView::OnViewLoad();
  FillLocalizedLabels(_labels);
  // The saved (on a first start, the default) age group shows ticked from the start.
  UpdateAge();
}

void WelcomeView::Age_Clicked(int index) {
  PlayClickSound();
  GameManager::data->gameData.age_group = index;
  UpdateAge();
}

// A saved group outside the list matches no index and leaves every box unticked.
void WelcomeView::UpdateAge() {
  const int age = GameManager::data->gameData.age_group;
  for (std::size_t j = 0; j < _ageButtons.size(); ++j)
    if (_ageButtons[j].image) _ageButtons[j].image->sprite = static_cast<int>(j) == age ? _checkBoxOn : _checkBoxOff;
}

void WelcomeView::PrivacyPolicy_Clicked() {
  engine::DeviceServices::Current().OpenLink(_privacyPolicyURL);
  PlayButtonFeedback(_privacyPolicyButton);
}

void WelcomeView::Play_Clicked() {
  GameManager::view->RemovePopUpView(true);
  PlayButtonFeedback(_playButton);
}
