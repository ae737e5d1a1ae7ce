/*
 * Wires the main menu's buttons, fills its icons, titles and coin count, and times the pop-ups
 * that open without a click. A mode click sets the current mode, loads the level view, then starts
 * the download of that mode's pictures. Two timers drive the pop-ups: enabling the view queues the
 * rate check, and the ready step queues the welcome or daily reward with no delay. Both handles
 * are dropped on disable and on unload. The rate check copies what it needs into a plain state
 * struct and leaves the choice to a free function, with showingDailyReward carrying the outcome of
 * the start pop-ups into it.
 */
#include "views/ModeView.h"

#include <array>
#include <string>
#include <utility>

#include "builder/SceneBuilderManager.h"
#include "content/DownloadManager.h"
#include "core/AnalyticsManager.h"
#include "core/DataManager.h"
#include "core/EMode.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/LocalizedLabels.h"
#include "core/ViewManager.h"
#include "engine/device/DeviceServices.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "family/AdInHouse.h"
#include "family/GrownUpPopup.h"
#include "family/LongPressButton.h"
#include "family/PressLongBanner.h"
#include "progress/DailyBonusManager.h"
#include "progress/LevelManager.h"

namespace {

// Analytics names of the modes, by EMode value.
constexpr std::array<const char*, kModeCount> kModeNames = {
    "FANTASY",  "UNDERWATER",  "KIDS",       "ANIMALS", "WINTER",  "COLORING", "HALLOWEEN",
    "VEHICLES", "SPACE",       "CUTE",       "LOVE",    "PICTURE", "WORLD",    "DINOLAND",
    "PHOTOS",   "DAILYREWARD", "DIFFERENCE", "MEMORY",  "BUILDER", "TREASURE", "MORE"};

}  // namespace

// Uses only its arguments, so the same state and draw give the same choice. With 2 puzzles
// started, 4 grid visits and showRateUs set, the rate request opens and the promotion is held
// back. With 3 visits instead, a draw of 2 and a ready promotion, only the promotion opens.
RateAndPromotionChoice DecideRateAndPromotion(const RateAndPromotionState& state,
                                              const std::function<int()>& drawZeroToThree) {
  RateAndPromotionChoice choice;
  if (!state.networkReachable) return choice;
  if (state.gameLoadTimes < 2 || state.showingDailyReward) return choice;
  // Zero visits count as even, so the rate request can open before the level grid has been visited
  // in this run.
  if (state.levelLoadTimes % 2 == 0 && state.showRateUs) choice.openRate = true;
  if (state.isInHouseAdClicked) return choice;
  // The draw is also made when the rate request has been chosen; the next test then drops the
  // promotion whatever was drawn.
  if (drawZeroToThree() == 0) return choice;
  if (state.promotionReady && !choice.openRate) choice.openPromotion = true;
  return choice;
}

// [SECTION] Lifecycle

void ModeView::Awake() {
  for (const ModeButton& entry : _modeButtons) {
    // Copied out of the entry so the listener holds its own value; a captured `entry` would be a
    // reference that ends with the loop step.
    const int modeType = entry.modeType;
    if (entry.button) entry.button->onClick.AddListener([this, modeType] { Mode_Clicked(modeType); });
  }
  if (_languageButton) _languageButton->onClick.AddListener([this] { Languge_Clicked(); });
  if (_languageLongPress) _languageLongPress->onlongPress().AddListener([this] { Languge_Clicked(); });
  if (_settingButton) _settingButton->onClick.AddListener([this] { Settings_Clicked(); });
  if (_rateUsButton) _rateUsButton->onClick.AddListener([this] { RateUs_Clicked(); });
  if (_moreAppsButton) _moreAppsButton->onClick.AddListener([this] { MoreApps_Clicked(); });
  if (_puzzleImageButton) _puzzleImageButton->onClick.AddListener([this] { PuzzleImage_Clicked(); });
  if (_uploadPhotoButton) _uploadPhotoButton->onClick.AddListener([this] { UploadPhoto_Clicked(); });
  if (_drawGameButton) _drawGameButton->onClick.AddListener([this] { DrawGame_Clicked(); });
}

void ModeView::OnEnable() {
  // Pairs with OnDisable: the returned id is kept so that exactly this listener can be removed.
  // Without the removal, each time the view is enabled again would add another banner update per
  // second.
  if (_languageLongPress)
    bannerListener =
        _languageLongPress->EverySecond().AddListener([this](int second) { SetLongPressBannerSecond(second); });
  rateCheck = Invoke([this] { CheckShowRateUsAndInhouseAds(); }, kRateCheckDelay);
}

void ModeView::OnDisable() {
  if (_languageLongPress && bannerListener) _languageLongPress->EverySecond().RemoveListener(bannerListener);
  // 0 stands for no listener, so a second disable removes nothing.
  bannerListener = 0;
  CancelPendingPopUps();
}

void ModeView::OnViewUnLoad() {
  AView::OnViewUnLoad();
  CancelPendingPopUps();
}

// A check still waiting belongs to this visit; it must not open anything over another screen.
void ModeView::CancelPendingPopUps() {
  // Each handle is emptied after its cancel, because a set handle is read elsewhere as a pop-up
  // that is still waiting.
  if (rateCheck) CancelInvoke(rateCheck);
  rateCheck = {};
  if (startPopUps) CancelInvoke(startPopUps);
  startPopUps = {};
}

void ModeView::OnViewLoad() {
  AView::OnViewLoad();
  // LoadDailyReward only ever sets this flag. Without the reset here, one daily reward would
  // silence the rate check on later visits too.
  showingDailyReward = false;
  GameManager::Instance->CleanMemory();
  UpdateIconImages();
  UpdateCoinText();
}

void ModeView::OnViewReady() {
  // The next visit to the builder's grid opens the scene chooser once by itself.
  GameManager::builder->ShowSceneChooser = true;
  AView::OnViewReady();
  // Opened from the timers, once the view manager has made the menu current; the rate check
  // runs them first if they are still waiting, so it always sees this visit's daily reward.
  if (startPopUps) CancelInvoke(startPopUps);
  // The handle holds one timer only, which is why a waiting one is cancelled before this replaces
  // it; otherwise it could no longer be stopped by CancelPendingPopUps.
  startPopUps = Invoke([this] { ShowStartPopUps(); }, 0.0f);
}

void ModeView::ShowStartPopUps() {
  // Emptied first, as the timer has been spent or cancelled by now; the rate check would otherwise
  // take it for waiting and run the start pop-ups again.
  startPopUps = {};
  // The welcome comes first; the daily reward waits for the menu's next ready step (when the
  // welcome closes and the menu reloads), so two pop-ups never open at once.
  if (!ShowWelcomeView()) LoadDailyReward();
}

// [SECTION] Modes

void ModeView::Mode_Clicked(int modeType) {
  // Logged ahead of the MORE test below, so a click on MORE is still counted although it opens no
  // level view.
  if (modeType >= 0 && modeType < kModeCount)
    GameManager::analytics->LogEvent(kModeNames[static_cast<std::size_t>(modeType)]);
  if (modeType < 0 || modeType >= MORE) return;
  GeneralMode_Clicked(modeType);
}

void ModeView::GeneralMode_Clicked(int modeType) {
  // The view is loaded before the entry is looked up, since the lookup only serves the button
  // feedback. A mode without an entry is logged as an error but still opens and downloads.
  LoadLevelView(modeType);
  engine::Button* entry = nullptr;
  if (modeType >= 0 && static_cast<std::size_t>(modeType) < _modeButtons.size())
    entry = _modeButtons[static_cast<std::size_t>(modeType)].button;
  else
    engine::Log::Error("The mode menu has no entry for mode " + std::to_string(modeType));
  PlayButtonFeedback(entry);
  DownloadImages(modeType);
}

void ModeView::LoadLevelView(int modeIndex) {
  // Set before the view is loaded: the level grid's pictures are those of the current mode, so the
  // other order could show the previous mode's.
  GameManager::level->CurrentMode = static_cast<EMode>(modeIndex);
  GameManager::view->LoadView(LEVEL);
}

// The mode value doubles as the folder index of the store. The callbacks are empty because the
// menu does not wait for the result.
void ModeView::DownloadImages(int index) {
  if (index == DIFFERENCE)
    GameManager::download->DownloadImagesOfSpotDifference(index, [] {});
  else
    GameManager::download->DownloadImagesOfFolder(index, [] {});
}

void ModeView::PuzzleImage_Clicked() {
  GeneralMode_Clicked(BUILDER);
  PlayButtonFeedback(_puzzleImageButton);
}

void ModeView::UploadPhoto_Clicked() {
  // Takes the two steps directly and not through GeneralMode_Clicked, so the feedback plays on the
  // shortcut and not on the photo mode's own entry.
  LoadLevelView(PHOTOS);
  DownloadImages(PHOTOS);
  PlayButtonFeedback(_uploadPhotoButton);
}

void ModeView::DrawGame_Clicked() { PlayButtonFeedback(_drawGameButton); }

// [SECTION] Language and grown-up buttons

void ModeView::Languge_Clicked() {
  GameManager::view->LoadView(LANGUAGE);
  PlayButtonFeedback(_languageButton);
}

void ModeView::SetLongPressBannerSecond(int second) {
  if (!pressLongBanner) return;
  // A count of 0 hides the banner; 1 or more shows it with that number in its text.
  pressLongBanner->EnableBanner(second > 0);
  pressLongBanner->UpdateTextLocalization(second);
}

// Hands the action to the gate's pop-up as a listener instead of running it here. Without a gate
// it fails closed: the error is logged, the action is dropped and no feedback plays.
void ModeView::BehindParentalGate(engine::Button* pressed, std::function<void()> action) {
  if (!GrownUpPopup::instance) {
    engine::Log::Error("No parental gate in the interface; the grown-up action stays closed");
    return;
  }
  if (engine::GameObject* panel = GameManager::Instance->grownUpPanel) panel->SetActive(true);
  GrownUpPopup::instance->AddOnParentAccessListener(std::move(action));
  PlayButtonFeedback(pressed);
}

void ModeView::Settings_Clicked() {
  BehindParentalGate(_settingButton, [] { GameManager::view->LoadView(SETTINGS); });
}

void ModeView::RateUs_Clicked() {
  // Captures the view and not the address, so the address is read when the action runs; the view
  // must still exist then.
  BehindParentalGate(_rateUsButton, [this] { engine::DeviceServices::Current().OpenLink(_storePageURL); });
}

void ModeView::MoreApps_Clicked() {
  BehindParentalGate(_moreAppsButton, [this] { engine::DeviceServices::Current().OpenLink(_moreAppsURL); });
}

// [SECTION] Icons and coins

void ModeView::UpdateIconImages() {
  // No words are painted into the icons: every language, English included, draws its title.
  for (const ModeButton& entry : _modeButtons) {
    if (entry.image) entry.image->sprite = entry.iconWithoutTitle;
    // An entry without a title text keeps just its icon.
    if (!entry.titleText) continue;
    entry.titleText->SetEnabled(true);
    entry.titleText->text = GameManager::local->GetLocalizedValue(entry.localizationKeys);
    GameManager::local->SetFont(entry.titleText);
  }
}

void ModeView::UpdateCoinText() {
  // A snapshot: the text does not follow later coin changes until this is called again, as
  // OnViewLoad does.
  if (_coinText) _coinText->text = std::to_string(GameManager::data->gameData.coins);
}

// [SECTION] Pop-ups of their own

bool ModeView::ShowWelcomeView() {
  // Taken by reference, because clearing showWelcome below must reach the stored game data and not
  // a copy.
  GameData& data = GameManager::data->gameData;
  // On a first start (timesPlayed 0 or 1) with showWelcome set, the welcome opens once and the
  // flag is cleared. The next ready step of the same run then gets false here and goes on to the
  // daily reward.
  if (data.timesPlayed > 1 || !data.showWelcome) return false;
  GameManager::view->LoadView(WELCOME);
  data.showWelcome = false;
  return true;
}

void ModeView::LoadDailyReward() {
  if (!GameManager::daily->CheckDailyBonus()) return;
  GameManager::view->LoadView(DAILY_REWARD);
  // Read by the rate check, which opens nothing more on this visit once it is set.
  showingDailyReward = true;
}

void ModeView::CheckShowRateUsAndInhouseAds() {
  rateCheck = {};
  if (startPopUps) {
    // Cancelled before the direct call, or the timer would run the same pop-ups a second time.
    CancelInvoke(startPopUps);
    ShowStartPopUps();
  }
  const GameManager& hub = *GameManager::Instance;
  const GameData& data = GameManager::data->gameData;
  RateAndPromotionState state;
  std::string server = _networkCheckURL;
  if (server.empty()) server = GameManager::download->path;
  // With neither address set no test is made and the network counts as unreachable, so the check
  // opens nothing.
  state.networkReachable = !server.empty() && engine::DeviceServices::Current().IsNetworkReachable(server);
  state.gameLoadTimes = hub.gameLoadTimes;
  state.showingDailyReward = showingDailyReward;
  state.levelLoadTimes = hub.levelLoadTimes;
  state.showRateUs = data.showRateUs;
  state.isInHouseAdClicked = data.isInHouseAdClicked;
  state.promotionReady =
      hub.isInHouseAdReady && hub.inhouseAds && hub.inhouseAds->adImage && static_cast<bool>(_showInHouseAd);
  // The upper bound is excluded, so the draw is 0 to 3 and one value of the four, 0, holds the
  // promotion back.
  const RateAndPromotionChoice choice = DecideRateAndPromotion(state, [] { return engine::Random::Range(0, 4); });
  if (choice.openRate) GameManager::view->LoadView(RATE);
  // promotionReady already includes the test that this function is set; calling an empty
  // std::function would throw.
  if (choice.openPromotion) _showInHouseAd();
}
