/*
 * Turns taps in the settings pop-up into changes of the shared game data and into outward links.
 * Awake attaches the handlers to the buttons; each load then fills the texts and redraws the
 * switches and rows from GameManager::data, so the pictures hold no state of their own. A handler
 * that changes a setting writes the field first and then calls the same Update methods the load
 * uses. The age row and the difficulty row share age_group, which is why either handler redraws
 * both.
 */
#include "views/SettingsView.h"

#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LocalizedLabels.h"
#include "core/ViewManager.h"
#include "engine/device/DeviceServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "family/GrownUpPopup.h"

namespace {

// A null button is skipped, so a layout may leave one out. Call it once per button, since it adds
// a listener and removes none.
void Bind(engine::Button* button, std::function<void()> action) {
  if (button) button->onClick.AddListener(std::move(action));
}

void OpenLink(const std::string& url) { engine::DeviceServices::Current().OpenLink(url); }

}  // namespace

void SettingsView::Awake() {
  Bind(_closeButton, [this] { Close_Clicked(); });
  Bind(_musicButton, [this] { Music_Clicked(); });
  Bind(_soundButton, [this] { Sound_Clicked(); });
  // Each listener holds its own copy of j, so entry 2 still calls Age_Clicked(2) after the loop
  // has moved on. Only entries present when Awake runs get a listener, so both lists must be
  // filled before that.
  for (std::size_t j = 0; j < _ageButtons.size(); ++j)
    Bind(_ageButtons[j].button, [this, j] { Age_Clicked(static_cast<int>(j)); });
  for (std::size_t j = 0; j < _difficultyButtons.size(); ++j)
    Bind(_difficultyButtons[j].button, [this, j] { Difficulty_Clicked(static_cast<int>(j)); });
  Bind(_rateUsButton, [this] { RateUs_Clicked(); });
  Bind(_shateButton, [this] { Share_Clicked(); });
  Bind(_moreAppsButton, [this] { MoreApps_Clicked(); });
  Bind(_facebookShareButton, [this] { FacebookShare_Clicked(); });
  Bind(_privacyPolicy, [this] { PrivacyPolicy_Clicked(); });
  Bind(_termsOfUse, [this] { TermsOfUse_Clicked(); });
  Bind(_parentsCornerButton, [this] { ParentsCorner_Clicked(); });
}

void SettingsView::OnViewLoad() {
  AView::OnViewLoad();
  UpdateLocalizationTexts();
  UpdateMusicState();
  UpdateSoundState();
  UpdateAge();
  UpdateDifficultyColor();
}

void SettingsView::UpdateLocalizationTexts() {
  // The fill has to come before the loop below, which appends to whatever text a title holds;
  // looping again without a refill would leave two dashes.
  FillLocalizedLabels({{_musicText, "music"},
                       {_soundText, "sound"},
                       {_settingText, "settings"},
                       {_privacyText, "privacy_policy"},
                       {_termsText, "terms_of_use"},
                       {_ageText, "age"},
                       {_sizeText, "size"}});
  // The two row titles lead into their row.
  for (engine::Text* title : {_ageText, _sizeText})
    if (title) title->text += " - ";
}

// Besides the picture, this passes the switch to the audio manager, even when the image is null.
// OnViewLoad calls it too, so opening the pop-up applies the saved music state again.
void SettingsView::UpdateMusicState() {
  const bool on = GameManager::data->gameData.music_state;
  if (_music) _music->sprite = on ? _toggleOn : _toggleOff;
  GameManager::aud->ActivateBgMusic(on);
}

void SettingsView::UpdateSoundState() {
  if (_sound) _sound->sprite = GameManager::data->gameData.sound_state ? _toggleOn : _toggleOff;
}

// With three entries and age_group 1, entry 1 gets the ticked picture and entries 0 and 2 the
// empty one. A value outside the list leaves every box empty.
void SettingsView::UpdateAge() {
  const int age = GameManager::data->gameData.age_group;
  for (std::size_t j = 0; j < _ageButtons.size(); ++j)
    if (_ageButtons[j].image) _ageButtons[j].image->sprite = static_cast<int>(j) == age ? _checkBoxOn : _checkBoxOff;
}

// Maps the age groups onto two buttons: 0 or below highlights the first, 1 or more (say 3) the
// second. With fewer than two entries nothing is touched.
void SettingsView::UpdateDifficultyColor() {
  if (_difficultyButtons.size() < 2) return;
  const bool first = GameManager::data->gameData.age_group <= 0;
  if (_difficultyButtons[0].image)
    _difficultyButtons[0].image->sprite = first ? _selectedDifficulty : _notSelecetedDifficulty;
  if (_difficultyButtons[1].image)
    _difficultyButtons[1].image->sprite = first ? _notSelecetedDifficulty : _selectedDifficulty;
}

void SettingsView::Close_Clicked() {
  // The close button is still used after this call, so the view must outlive its removal from the
  // screen.
  GameManager::view->RemovePopUpView(true);
  PlayButtonFeedback(_closeButton);
}

void SettingsView::Music_Clicked() {
  // A reference, not a copy: UpdateMusicState reads the flag from the game data again right after
  // the flip.
  GameData& data = GameManager::data->gameData;
  data.music_state = !data.music_state;
  UpdateMusicState();
  PlayButtonFeedback(_musicButton);
}

void SettingsView::Sound_Clicked() {
  GameData& data = GameManager::data->gameData;
  data.sound_state = !data.sound_state;
  UpdateSoundState();
  PlayButtonFeedback(_soundButton);
}

void SettingsView::Age_Clicked(int index) {
  PlayClickSound();
  GameManager::data->gameData.age_group = index;
  // Both rows show the one age group they write.
  UpdateAge();
  UpdateDifficultyColor();
}

void SettingsView::Difficulty_Clicked(int index) {
  if (index >= 0 && static_cast<std::size_t>(index) < _difficultyButtons.size())
    PlayButtonFeedback(_difficultyButtons[static_cast<std::size_t>(index)].button);
  GameManager::data->gameData.age_group = index;
  UpdateAge();
  UpdateDifficultyColor();
}

void SettingsView::RateUs_Clicked() {
  OpenLink(storePageURL);
  PlayButtonFeedback(_rateUsButton);
}

void SettingsView::Share_Clicked() {
  PlayButtonFeedback(_shateButton);
  engine::DeviceServices::Current().Share(appTitle, kShareText, storePageURL);
}

void SettingsView::MoreApps_Clicked() {
  OpenLink(moreAppsURL);
  PlayButtonFeedback(_moreAppsButton);
}

void SettingsView::FacebookShare_Clicked() {
  OpenLink(videoChannelURL);
  PlayButtonFeedback(_facebookShareButton);
}

void SettingsView::PrivacyPolicy_Clicked() {
  OpenLink(PrivacyPolicyURL());
  PlayButtonFeedback(_privacyPolicy);
}

void SettingsView::TermsOfUse_Clicked() {
  OpenLink(TermsOfUseURL());
  PlayButtonFeedback(_termsOfUse);
}

void SettingsView::ParentsCorner_Clicked() {
  PlayButtonFeedback(_parentsCornerButton);
  // The action captures nothing from this view, so it does not depend on the pop-up still being
  // there when the gate is passed.
  GrownUpPopup::AskGrownUp([] { GameManager::view->LoadView(PARENTS_CORNER); });
}
