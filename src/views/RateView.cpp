/*
 * Asks for a store rating and records in showRateUs whether the menu may ask again. Yes goes
 * through the parental gate, never clears the flag at once, and later closes the pop-up with the
 * flag untouched.
 */
#include "views/RateView.h"

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LocalizedLabels.h"
#include "core/ViewManager.h"
#include "engine/device/DeviceServices.h"
#include "engine/ui/Button.h"
#include "family/GrownUpPopup.h"

void RateView::Awake() {
  if (_yesButton) _yesButton->onClick.AddListener([this] { Yes_Clicked(); });
  if (_neverButton) _neverButton->onClick.AddListener([this] { Never_clicked(); });
  if (_laterButton) _laterButton->onClick.AddListener([this] { Later_Clicked(); });
}

void RateView::OnViewLoad() {
  AView::OnViewLoad();
  UpdateLocalizationText();
}

void RateView::UpdateLocalizationText() {
  FillLocalizedLabels({{_yesText, "yes"},
                       {_neverText, "never"},
                       {_laterText, "later"},
                       {_likeGameText, "like_the_game"},
                       {_pleaseRateText, "please_rate"}});
}

void RateView::Yes_Clicked() {
  // A link out of the app: only a grown-up who passes the gate follows it.
  GrownUpPopup::AskGrownUp([this] {
    engine::DeviceServices::Current().OpenLink(_storePageURL);
    GameManager::data->gameData.showRateUs = false;
  });
  PlayButtonFeedback(_yesButton);
}

void RateView::Never_clicked() {
  // DecideRateAndPromotion opens the request only while this is true, so clearing it ends the
  // asking.
  GameManager::data->gameData.showRateUs = false;
  GameManager::view->RemovePopUpView(true);
  PlayClickSound();
}

void RateView::Later_Clicked() {
  GameManager::view->RemovePopUpView(true);
  PlayClickSound();
}
