/*
 * Lets the player pick the interface language from a row of radio-style buttons. A tap writes the
 * index to the game data, loads that language's texts and repaints buttons and labels; the marking
 * is read back from the game data, so the index must be stored first.
 */
#include "views/LanguageView.h"

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LanguageFiles.h"
#include "core/LocalizationManager.h"
#include "core/ViewManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void LanguageView::Awake() {
  if (_selectButton) _selectButton->onClick.AddListener([this] { Select_Clicked(); });
  // Each listener keeps its own copy of j, which is both the button's position and the language
  // value it saves.
  for (std::size_t j = 0; j < _languageButtons.size(); ++j)
    if (_languageButtons[j].button)
      _languageButtons[j].button->onClick.AddListener([this, j] { Language_Clicked(static_cast<int>(j)); });
}

void LanguageView::OnViewLoad() {
  AView::OnViewLoad();
  UpdateLanguage();
  FillLocalizedLabels(_labels);
}

void LanguageView::Language_Clicked(int index) {
  GameManager::data->gameData.language = index;
  // The texts have to be loaded before the labels are filled below, or they would show the
  // previous language.
  GameManager::local->LoadLocalizedText(GetLanguageFileName(index));
  PlayClickSound();
  UpdateLanguage();
  FillLocalizedLabels(_labels);
}

void LanguageView::UpdateLanguage() {
  const int language = GameManager::data->gameData.language;
  for (std::size_t j = 0; j < _languageButtons.size(); ++j) {
    const LanguageButtons& entry = _languageButtons[j];
    const bool chosen = static_cast<int>(j) == language;
    if (entry.bgImage) entry.bgImage->color = chosen ? _selectedColor : _notSelectedColor;
    if (entry.radio) entry.radio->sprite = chosen ? _selectedRadioSprite : _notSelectedRadioSprite;
  }
}

void LanguageView::Select_Clicked() {
  GameManager::view->RemovePopUpView(true);
  PlayButtonFeedback(_selectButton);
}
