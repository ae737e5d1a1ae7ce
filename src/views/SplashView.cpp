/*
 * Runs the start of a session: it updates the play counter, then the texts, and leaves the move to
 * the landing page to a delayed call.
 */
#include "views/SplashView.h"

#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LanguageFiles.h"
#include "core/LocalizationManager.h"
#include "core/ViewManager.h"
#include "engine/ui/Text.h"

void SplashView::Start() {
  GameData& data = GameManager::data->gameData;
  // Tested before the counter is raised: at timesPlayed 0 the coins are credited and the counter
  // becomes 1, so the next start gets none.
  if (data.timesPlayed == 0) data.credit_coins(kFirstStartCoins);
  data.timesPlayed += 1;
  AssignVersionToText();
  LoadLocalizationJson();
  Invoke([this] { LoadModeView(); }, _splashScreenTime, "LoadModeView");
}

void SplashView::AssignVersionToText() {
  if (_versionText) _versionText->text = "v" + versionName;
}

void SplashView::LoadLocalizationJson() {
  GameManager::local->LoadLocalizedText(GetLanguageFileName(GameManager::data->gameData.language));
  if (_versionText) GameManager::local->SetFont(_versionText);
}

void SplashView::LoadModeView() {
  // What loads behind the splash is ready before the screens that use it.
  GameManager::aud->FinishLoading();
  if (_finishLoading) _finishLoading();
  GameManager::view->LoadView(LANDING);
}
