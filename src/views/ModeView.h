#pragma once
// The main menu: the mode icons, the photo and builder shortcuts, the coin count, the language
// button (tap or press and hold) and the grown-up buttons behind the parental gate. When it
// becomes current it may open the first-run welcome or the daily reward; 0.85 s after it is
// shown it may open the rate request or the in-house promotion.
#include <functional>
#include <string>
#include <vector>

#include "core/AView.h"
#include "views/ModeButton.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class LongPressButton;
class PressLongBanner;

// What one rate-and-promotion check opens, from the state it reads.
struct RateAndPromotionState {
  bool networkReachable = false;
  int gameLoadTimes = 0;  // puzzles started in this run
  bool showingDailyReward = false;
  int levelLoadTimes = 0;  // level grid visits in this run
  bool showRateUs = false;
  bool isInHouseAdClicked = false;
  bool promotionReady = false;  // the promotion and its picture are ready
};
struct RateAndPromotionChoice {
  bool openRate = false;
  bool openPromotion = false;
  bool operator==(const RateAndPromotionChoice&) const = default;
};
// No network, fewer than two puzzles this run, or the daily reward on this visit: nothing.
// The rate request on even level grid visits while it may be shown. The promotion unless it
// was acted on, the draw (0..3, asked only when it is reached) is 0, it is not ready, or the
// rate request opened.
RateAndPromotionChoice DecideRateAndPromotion(const RateAndPromotionState& state,
                                              const std::function<int()>& drawZeroToThree);

class ModeView : public AView {
 public:
  static constexpr float kRateCheckDelay = 0.85f;

  // [SECTION] Scene data
  std::vector<ModeButton> _modeButtons;  // entry i opens mode i
  LongPressButton* _languageLongPress = nullptr;
  engine::Button* _languageButton = nullptr;
  engine::Button* _settingButton = nullptr;
  engine::Button* _rateUsButton = nullptr;
  engine::Button* _moreAppsButton = nullptr;
  engine::Button* _puzzleImageButton = nullptr;
  engine::Button* _uploadPhotoButton = nullptr;
  engine::Button* _drawGameButton = nullptr;
  engine::Text* _coinText = nullptr;
  PressLongBanner* pressLongBanner = nullptr;
  std::string _storePageURL;  // the app's store page (a setting)
  std::string _moreAppsURL;   // the store's page of the maker's apps (a setting)
  // Where the rate check tests the network; empty: the content server.
  std::string _networkCheckURL;
  // Shows the in-house promotion (the interface sets it to the hub's ShowInHouseAdCanvas); it
  // is offered only once the hub's promotion has its picture. Empty: never offered.
  std::function<void()> _showInHouseAd;

  // [SECTION] State
  bool showingDailyReward = false;

  EView View() const override { return MODE; }
  EViewType Type() const override { return FULL; }
  void OnViewLoad() override;
  void OnViewReady() override;
  // Another screen opens over or instead of the menu: a rate check or start pop-up still
  // waiting is dropped, so nothing opens over that screen.
  void OnViewUnLoad() override;

  void Mode_Clicked(int modeType);
  void GeneralMode_Clicked(int modeType);
  void LoadLevelView(int modeIndex);
  void DownloadImages(int index);
  void PuzzleImage_Clicked();
  void UploadPhoto_Clicked();
  void Languge_Clicked();
  void Settings_Clicked();
  void RateUs_Clicked();
  void MoreApps_Clicked();
  void DrawGame_Clicked();
  void SetLongPressBannerSecond(int second);
  void UpdateIconImages();
  void UpdateCoinText();
  // The welcome pop-up on the first start of the app; true when it opened.
  bool ShowWelcomeView();
  // The daily reward pop-up when a new daily bonus was granted.
  void LoadDailyReward();
  void CheckShowRateUsAndInhouseAds();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void BehindParentalGate(engine::Button* pressed, std::function<void()> action);
  void ShowStartPopUps();
  void CancelPendingPopUps();
  int bannerListener = 0;
  engine::InvokeHandle rateCheck;
  engine::InvokeHandle startPopUps;
};
