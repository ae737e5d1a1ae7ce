/*
 * Drives the landing menu: its music, its two buttons and the row of promoted apps. Start loads
 * the landing view, builds the row from the scene's list and then connects play and close. An icon
 * press does not open its link directly; it shows the parental gate and leaves the opening to the
 * action stored there.
 */
#include "family/LandingPageView.h"

#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "core/LocalizedLabels.h"
#include "core/ViewManager.h"
#include "engine/device/DeviceServices.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "family/GrownUpPopup.h"

void LandingPageView::OnViewLoad() {
  GameManager::aud->PlayBackgroundMusic(0, true);
  AView::OnViewLoad();
}

void LandingPageView::Start() {
  LoadLandingView();
  MoreAppsPanal();
  if (_playButton) _playButton->onClick.AddListener([this] { LodeModeView(); });
  if (_closeButton) _closeButton->onClick.AddListener([this] { LodeCloseView(); });
}

void LandingPageView::LoadLandingView() {
  GameManager::view->LoadView(LANDING);
  PlayClickSound();
}

void LandingPageView::LodeModeView() {
  GameManager::view->LoadView(MODE);
  PlayClickSound();
}

void LandingPageView::LodeCloseView() {
  GameManager::view->LoadView(QUIT);
  PlayClickSound();
}

void LandingPageView::MoreAppsPanal() {
  _moreGames = _moreGamesAndroid;
  if (!content) return;
  for (const GameAppData& app : _moreGames.gameAppData) {
    engine::GameObject* copy = moreAppButton.Instantiate(*content);
    if (!copy) return;
    // Both anchors sit at the middle of the row's left edge, so x below counts from that edge.
    copy->Rect().anchorMin = copy->Rect().anchorMax = {0.0f, 0.5f};
    // Half a step in, then one step per icon already built: with a spacing of 260 the centres lie
    // at 130, 390, 650.
    copy->Rect().anchoredPosition = {iconSpacing * (static_cast<float>(appButtons.size()) + 0.5f), 0.0f};
    if (auto* image = copy->GetComponent<engine::Image>()) image->sprite = app.icon;
    auto* button = copy->GetComponent<engine::Button>();
    if (!button) {
      engine::Log::Error("LandingPageView: the app icon template has no button");
      continue;
    }
    // The listener keeps its own copy of the link, independent of the list entry.
    const std::string url = app.androidURL;
    button->onClick.AddListener([this, url] { OpenBehindGate(url); });
    appButtons.push_back(button);
  }
}

void LandingPageView::OpenBehindGate(const std::string& url) {
  if (engine::GameObject* panel = GameManager::Instance->grownUpPanel) panel->SetActive(true);
  // Without a gate the link is never opened.
  if (!GrownUpPopup::instance) return;
  GrownUpPopup::instance->AddOnParentAccessListener([url] {
    PlayClickSound();
    engine::DeviceServices::Current().OpenLink(url);
  });
}
