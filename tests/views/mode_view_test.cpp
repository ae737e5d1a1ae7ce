// The mode menu: choosing modes, icons per language, the grown-up buttons, the press-and-hold
// banner, and what the menu opens on its own (welcome, daily reward, rate request, promotion).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/silent_wav.h"
#include "engine/time/Clock.h"
#include "family/AdInHouse.h"
#include "family/GrownUpPopup.h"
#include "family/LongPressButton.h"
#include "family/PressLongBanner.h"
#include "views/ModeView.h"
#include "views/screen_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// [SECTION] The rate-and-promotion rule

struct RuleCase {
  // Printed through SCOPED_TRACE when a row fails, since all rows run in one loop.
  const char* name;
  RateAndPromotionState state;
  // The number handed to the rule in place of a random one, which makes each row repeatable. Zero
  // skips the promotion; the other rows use 1 to 3.
  int draw;
  RateAndPromotionChoice expected;
};

// A state where everything would open: network, two puzzles, even grid visits, rate allowed,
// promotion ready and not acted on.
RateAndPromotionState Open() {
  RateAndPromotionState s;
  s.networkReachable = true;
  // Two is the smallest number of puzzles that passes; the row with 1 tests the other side of that
  // limit.
  s.gameLoadTimes = 2;
  // An even number lets the rate request open. An odd one, such as the 3 in the table, leaves the
  // visit to the promotion.
  s.levelLoadTimes = 4;
  s.showRateUs = true;
  s.promotionReady = true;
  return s;
}
// A template because each lambda has a type of its own. The change is made to a fresh state from
// Open(), so no row can affect another.
template <typename F>
RateAndPromotionState With(F change) {
  RateAndPromotionState s = Open();
  change(s);
  return s;
}

// Rows start from the state where everything would open and change as little as possible. Where
// the promotion is to be tested on even visits, showRateUs is also turned off, since the rate
// request would otherwise win and hide the result.
TEST(RateAndPromotionRule, Table) {
  const RateAndPromotionChoice none{false, false}, rate{true, false}, promo{false, true};
  const RuleCase cases[] = {
      {"rate wins over a ready promotion", Open(), 2, rate},
      {"no network", With([](auto& s) { s.networkReachable = false; }), 2, none},
      {"fewer than two puzzles this run", With([](auto& s) { s.gameLoadTimes = 1; }), 2, none},
      {"daily reward on this visit", With([](auto& s) { s.showingDailyReward = true; }), 2, none},
      {"odd grid visits: promotion", With([](auto& s) { s.levelLoadTimes = 3; }), 2, promo},
      {"zero grid visits count as even", With([](auto& s) { s.levelLoadTimes = 0; }), 1, rate},
      {"rate no longer wanted: promotion", With([](auto& s) { s.showRateUs = false; }), 3, promo},
      {"promotion acted on", With([](auto& s) {
         // With the rate request out of the way, "none" can only come from the promotion having
         // been acted on. The next row leaves the rate request on and shows that it does not
         // depend on that flag.
         s.showRateUs = false;
         s.isInHouseAdClicked = true;
       }),
       3, none},
      {"acted on, rate still opens", With([](auto& s) { s.isInHouseAdClicked = true; }), 3, rate},
      {"draw of zero skips the promotion", With([](auto& s) { s.showRateUs = false; }), 0, none},
      {"draw of zero keeps the rate", Open(), 0, rate},
      {"promotion not ready", With([](auto& s) {
         // As above, the rate request is off so that the missing promotion alone decides the row.
         s.showRateUs = false;
         s.promotionReady = false;
       }),
       1, none},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole choice is compared, so a row also fails when the right thing opens together with
    // something else.
    EXPECT_EQ(DecideRateAndPromotion(c.state, [&] { return c.draw; }), c.expected);
  }
}

TEST(RateAndPromotionRule, DrawsOnlyWhenThePromotionIsConsidered) {
  int draws = 0;
  // The comma counts the call first and then returns 1, a draw that does not skip the promotion.
  auto draw = [&] { return ++draws, 1; };
  DecideRateAndPromotion(With([](auto& s) { s.gameLoadTimes = 0; }), draw);
  // The rate request still opens in this state, yet no number is drawn, because a promotion
  // already acted on is not considered.
  DecideRateAndPromotion(With([](auto& s) { s.isInHouseAdClicked = true; }), draw);
  EXPECT_EQ(draws, 0);
  // The rate request wins here, but the ready promotion is still considered and takes its draw. A
  // change that returned early for the rate request would make this count 0.
  DecideRateAndPromotion(Open(), draw);
  EXPECT_EQ(draws, 1);
}

// [SECTION] The menu screen

class ModeViewTest : public testscreens::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The clock has to be fixed before StartMenu, which stamps today's bonus as taken using the
    // current day. With the real clock, a run across midnight could make the bonus due again.
    engine::Clock::SetLocalTimeOverride(engine::LocalDateTime{2026, 6, 1, 10, 0, 0, 0});
    StartMenu();
  }
  void TearDown() override {
    // The override belongs to the clock and not to this fixture, so it would carry over into later
    // tests if it were not cleared.
    engine::Clock::ClearLocalTimeOverride();
    ScreenTest::TearDown();
  }

  void StartMenu() {
    Start({{LEVEL, FULL, "Level"},
           {LANGUAGE, POPUP, "Language"},
           {SETTINGS, POPUP, "Settings"},
           {RATE, POPUP, "Rate"},
           {WELCOME, POPUP, "Welcome"},
           {DAILY_REWARD, POPUP, "Daily"}},
          [this](engine::GameObject& canvas, std::vector<AView*>& screens) {
            engine::GameObject* object = canvas.CreateChild("Mode");
            mode = object->AddComponent<ModeView>();
            // Entries are added in mode order, so a mode's value finds its button, as in
            // _modeButtons[ANIMALS]. Only entry 0 has a title key of its own; the others share
            // one, and the tests compare the text of entry 0 only.
            for (int i = 0; i < kModeCount; ++i) {
              engine::Button* button = AddButton(*object, "Mode" + std::to_string(i));
              mode->_modeButtons.push_back({i, button, button->gameObject()->GetComponent<engine::Image>(),
                                            withoutTitle, AddText(*button->gameObject(), "Title"),
                                            i == 0 ? "mode_fantasy" : "mode_kids"});
            }
            engine::Button* language = AddButton(*object, "Language");
            mode->_languageButton = language;
            // The hold detector sits on the same object as the button, so the one language button
            // answers both a tap and a hold.
            mode->_languageLongPress = language->gameObject()->AddComponent<LongPressButton>();
            mode->_settingButton = AddButton(*object, "Settings");
            mode->_rateUsButton = AddButton(*object, "RateUs");
            mode->_moreAppsButton = AddButton(*object, "MoreApps");
            mode->_puzzleImageButton = AddButton(*object, "Builder");
            mode->_uploadPhotoButton = AddButton(*object, "Photos");
            mode->_drawGameButton = AddButton(*object, "Draw");
            mode->_coinText = AddText(*object, "Coins");
            engine::GameObject* banner = object->CreateChild("Banner");
            mode->pressLongBanner = banner->AddComponent<PressLongBanner>();
            mode->pressLongBanner->_bannerText = AddText(*banner, "BannerText");
            // Three different addresses, so that a test can tell from the opened link which button
            // was followed.
            mode->_storePageURL = "https://example.org/store";
            mode->_moreAppsURL = "https://example.org/maker";
            mode->_networkCheckURL = "https://example.org/";
            // The promotion is not one of the screens in the journal, so this callback counts how
            // often the menu asks for it.
            mode->_showInHouseAd = [this] { ++promotionsShown; };
            screens.push_back(mode);

            engine::GameObject* gate = canvas.CreateChild("Gate");
            gate->AddComponent<GrownUpPopup>();
            // The popup component sits on the parent and only this child panel is hidden. Tests
            // read the panel's active flag to see whether the gate has been raised.
            gatePanel = gate->CreateChild("Panel");
            gatePanel->SetActive(false);
          });
    GameManager::Instance->grownUpPanel = gatePanel;
    GameManager::local->LoadLocalizedText("english.json");
    // Not the first start, and today's bonus already taken, unless a test says otherwise.
    Data().timesPlayed = 5;
    Data().showWelcome = false;
    // A stored time of today's midnight means the bonus is taken. Tests that want the daily reward
    // reset the value, which makes it due.
    Data().dailyBonusTime = engine::FormatDefaultDateTime(engine::Clock::Now().Midnight());
  }
  void ShowMenu() {
    // Runs only the 0.8 s slide, which ends just before the menu's own check at 0.85 s. The
    // journal is kept, so tests that look at a later tap clear it themselves.
    GameManager::view->LoadView(MODE);
    Slide();
  }
  std::vector<std::string> Analytics(const engine::LogCapture& log) const {
    // Keeps what follows the 11 characters of "Analytics: ", so a line ending in "Analytics: MORE"
    // gives "MORE". Other log lines are passed over.
    std::vector<std::string> events;
    for (const std::string& line : log.Lines())
      if (line.find("Analytics: ") != std::string::npos) events.push_back(line.substr(line.find("Analytics: ") + 11));
    return events;
  }
  static float Scale(engine::Button* button) { return button->rectTransform().localScale.x; }

  ModeView* mode = nullptr;
  engine::GameObject* gatePanel = nullptr;
  int promotionsShown = 0;
  std::shared_ptr<engine::Sprite> withoutTitle = engine::Sprite::Create(engine::Texture::Create(4, 4));
};

TEST_F(ModeViewTest, ChoosingAModeSetsItBeforeTheGridLoadsAndLogsItsName) {
  ShowMenu();
  TakeJournal();
  // Capturing starts after the menu is shown, so only events caused by the tap are compared.
  engine::LogCapture log;
  mode->_modeButtons[ANIMALS].button->onClick.Invoke();
  EXPECT_EQ(GameManager::level->CurrentMode, ANIMALS);
  EXPECT_THAT(TakeJournal(), ElementsAre("Level.Load"));
  EXPECT_THAT(Analytics(log), ElementsAre("ANIMALS"));
  // The press feedback is animated, so the button has shrunk only after a frame has passed.
  Frames(1);
  EXPECT_LT(Scale(mode->_modeButtons[ANIMALS].button), 1.0f);
}

TEST_F(ModeViewTest, MoreAndUnknownModesLogAndOpenNothing) {
  ShowMenu();
  TakeJournal();
  // A known mode that neither call below names, so any change of mode would be noticed.
  GameManager::level->CurrentMode = KIDS;
  engine::LogCapture log;
  mode->_modeButtons[MORE].button->onClick.Invoke();
  // A number without a mode goes straight to the handler, since no button has it. Only MORE
  // appears in the events, so an unknown number is not even logged.
  mode->Mode_Clicked(25);
  EXPECT_THAT(TakeJournal(), IsEmpty());
  EXPECT_EQ(GameManager::level->CurrentMode, KIDS);
  EXPECT_THAT(Analytics(log), ElementsAre("MORE"));
  EXPECT_EQ(GameManager::view->CurrentView(), mode);
}

TEST_F(ModeViewTest, ShortcutsOpenTheBuilderAndThePhotoGridsWithTheirFeedback) {
  // The source needs a clip before IsPlaying can tell anything, and a silent one serves.
  GameManager::aud->defaultButtonSound = engine::AudioClip::FromMemory(testaudio::SilentWav(1.0), "click");
  engine::AudioSource* click = GameManager::aud->asForButtons;
  ASSERT_NE(click, nullptr);
  ShowMenu();
  TakeJournal();
  // Stopped after the menu is shown, so a sound started earlier cannot be mistaken for the answer
  // to this tap.
  click->Stop();
  mode->_puzzleImageButton->onClick.Invoke();
  EXPECT_EQ(GameManager::level->CurrentMode, BUILDER);
  EXPECT_THAT(TakeJournal(), ElementsAre("Level.Load"));
  // The builder's own entry plays its feedback as when it is chosen, then the shortcut plays
  // its own; both clicks go to the one button channel, so the second restarts the first.
  EXPECT_TRUE(click->IsPlaying());
  Frames(1);
  EXPECT_LT(Scale(mode->_modeButtons[BUILDER].button), 1.0f);
  EXPECT_LT(Scale(mode->_puzzleImageButton), 1.0f);

  // The move to the grid has to finish before the menu is shown again for the second shortcut.
  Slide();
  ShowMenu();
  TakeJournal();
  click->Stop();
  mode->_uploadPhotoButton->onClick.Invoke();
  EXPECT_EQ(GameManager::level->CurrentMode, PHOTOS);
  EXPECT_THAT(TakeJournal(), ElementsAre("Level.Load"));
  // The photo shortcut goes to the grid directly: only the shortcut itself answers the tap.
  EXPECT_TRUE(click->IsPlaying());
  Frames(1);
  EXPECT_LT(Scale(mode->_uploadPhotoButton), 1.0f);
  // The full scale shows that the mode's own button was not pressed along with the shortcut,
  // unlike the builder's above.
  EXPECT_FLOAT_EQ(Scale(mode->_modeButtons[PHOTOS].button), 1.0f);
}

TEST_F(ModeViewTest, EveryLanguageShowsThePlainIconWithTheTranslatedTitle) {
  ShowMenu();
  for (const ModeButton& entry : mode->_modeButtons) {
    EXPECT_EQ(entry.image->sprite, withoutTitle);
    EXPECT_TRUE(entry.titleText->enabled());
  }
  EXPECT_EQ(mode->_modeButtons[0].titleText->text, GameManager::local->GetLocalizedValue("mode_fantasy"));
  // The comparison above would also hold if both texts were empty, so the title is checked to have
  // content.
  EXPECT_NE(mode->_modeButtons[0].titleText->text, "");

  // The language setting and the loaded texts are two separate things and both are changed here;
  // OnViewLoad then brings the visible menu up to date.
  Data().language = russian;
  GameManager::local->LoadLocalizedText("russian.json");
  Data().coins = 1234;
  mode->OnViewLoad();
  for (const ModeButton& entry : mode->_modeButtons) {
    EXPECT_EQ(entry.image->sprite, withoutTitle);
    EXPECT_TRUE(entry.titleText->enabled());
    EXPECT_EQ(entry.titleText->font, cyrillic);
  }
  EXPECT_EQ(mode->_modeButtons[0].titleText->text, GameManager::local->GetLocalizedValue("mode_fantasy"));
  EXPECT_NE(mode->_modeButtons[0].titleText->text, "");
  EXPECT_EQ(mode->_coinText->text, "1234");
}

TEST_F(ModeViewTest, GrownUpButtonsActOnlyAfterTheGate) {
  ShowMenu();
  TakeJournal();
  // What a button may do once the gate is passed: either screens in the journal or links opened on
  // the device.
  struct Case {
    engine::Button* button;
    std::vector<std::string> journal;
    std::vector<std::string> links;
  };
  const Case cases[] = {
      {mode->_settingButton, {"Settings.Load", "Settings.Ready"}, {}},
      {mode->_rateUsButton, {}, {"https://example.org/store"}},
      {mode->_moreAppsButton, {}, {"https://example.org/maker"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button->gameObject()->Name());
    device.openedLinks.clear();
    c.button->onClick.Invoke();
    // At this point only the gate may have reacted; no screen and no link until the answer is
    // given.
    EXPECT_TRUE(gatePanel->ActiveSelf());
    EXPECT_THAT(TakeJournal(), IsEmpty());
    EXPECT_THAT(device.openedLinks, IsEmpty());
    // Calling the stored callback replaces solving the gate's question. The menu must have set it
    // on the tap, and for the right button, since each case expects a different result.
    GrownUpPopup::instance->onParentAccess();  // the right answer
    EXPECT_EQ(TakeJournal(), c.journal);
    EXPECT_EQ(device.openedLinks, c.links);
    // Only the settings case opens a pop-up; for the link cases there is none to close.
    if (!c.journal.empty()) GameManager::view->RemovePopUpView(false);
    // Hidden again by hand, so that the check in the next round proves that its own tap raised the
    // gate.
    gatePanel->SetActive(false);
    TakeJournal();
  }
}

TEST_F(ModeViewTest, LanguageOpensOnTapAndOnACompletedHoldWithTheBannerCountingDown) {
  ShowMenu();
  TakeJournal();
  mode->_languageButton->onClick.Invoke();
  EXPECT_THAT(TakeJournal(), ElementsAre("Language.Load", "Language.Ready"));
  GameManager::view->RemovePopUpView(false);
  TakeJournal();

  engine::GameObject* banner = mode->pressLongBanner->gameObject();
  // The hold's signals are sent by hand, so no real press has to be timed. A number of seconds
  // shows the banner with that number, and -1 hides it.
  mode->_languageLongPress->EverySecond().Invoke(2);
  EXPECT_TRUE(banner->ActiveSelf());
  EXPECT_NE(mode->pressLongBanner->_bannerText->text.find('2'), std::string::npos);
  mode->_languageLongPress->EverySecond().Invoke(-1);
  EXPECT_FALSE(banner->ActiveSelf());
  // A completed hold must give the same journal as the tap did: one opening of the language
  // screen.
  mode->_languageLongPress->onlongPress().Invoke();
  EXPECT_THAT(TakeJournal(), ElementsAre("Language.Load", "Language.Ready"));
  GameManager::view->RemovePopUpView(false);

  // Hidden, the menu no longer follows the hold.
  GameManager::view->LoadView(LEVEL);
  Slide();
  mode->_languageLongPress->EverySecond().Invoke(2);
  EXPECT_FALSE(banner->ActiveSelf());
}

TEST_F(ModeViewTest, TheFirstStartOpensTheWelcomeOnceThenTheDailyReward) {
  Data().timesPlayed = 1;
  Data().showWelcome = true;
  // No stored bonus time makes the daily reward due on the same visit as the welcome, so the order
  // of the two can be tested.
  Data().dailyBonusTime.reset();
  Data().dailyBonusNumber = 0;
  ShowMenu();
  Frames(1);
  EXPECT_THAT(TakeJournal(), ElementsAre("Welcome.Load", "Welcome.Ready"));
  EXPECT_FALSE(Data().showWelcome);
  // The reward must not be counted while the welcome is still open. It goes from 0 to 1 only when
  // its own screen opens.
  EXPECT_EQ(Data().dailyBonusNumber, 0);

  GameManager::view->RemovePopUpView(true);  // the welcome's play button
  Frames(1);
  EXPECT_THAT(TakeJournal(), ElementsAre("Welcome.UnLoad", "Welcome.Remove", "Daily.Load", "Daily.Ready"));
  EXPECT_TRUE(mode->showingDailyReward);
  EXPECT_EQ(Data().dailyBonusNumber, 1);

  GameManager::view->RemovePopUpView(true);
  // One second runs past the 0.85 s check, so the journal also shows that closing the reward
  // brings nothing else up.
  Frames(10);
  EXPECT_THAT(TakeJournal(), ElementsAre("Daily.UnLoad", "Daily.Remove"));
  EXPECT_FALSE(mode->showingDailyReward);
  EXPECT_EQ(GameManager::view->CurrentView(), mode);
}

// Goes to the level grid and back, waits a second and returns the pop-ups that opened (and
// closes them again).
class MenuVisitTest : public ModeViewTest {
 protected:
  // The level screen is a stub here and does not count visits, so levelLoadTimes keeps the value a
  // test gives it however often this runs.
  std::vector<std::string> Visit() {
    GameManager::view->LoadView(LEVEL);
    Slide();
    GameManager::view->LoadView(MODE);
    // Ten frames are 1 s, enough for the 0.8 s slide and the check at 0.85 s.
    Frames(10);
    std::vector<std::string> opened;
    // Only the ".Load" entries are kept, one for each screen opened; "Level.Load" comes from this
    // helper's own trip to the grid.
    for (const std::string& entry : TakeJournal())
      if (entry.ends_with(".Load") && entry != "Level.Load") opened.push_back(entry);
    while (GameManager::view->CurrentView() != mode) GameManager::view->RemovePopUpView(false);
    // Closing the pop-ups writes entries of its own, which must not appear in the next visit's
    // result.
    TakeJournal();
    return opened;
  }
};

TEST_F(MenuVisitTest, TheRateRequestWaitsForTwoPuzzlesAndEvenGridVisits) {
  GameManager::Instance->gameLoadTimes = 1;
  EXPECT_THAT(Visit(), IsEmpty());
  GameManager::Instance->gameLoadTimes = 2;
  // Enough puzzles now, but an odd count of grid visits, so each condition is seen to block on its
  // own before both are met.
  GameManager::Instance->levelLoadTimes = 1;
  EXPECT_THAT(Visit(), IsEmpty());
  GameManager::Instance->levelLoadTimes = 2;
  EXPECT_THAT(Visit(), ElementsAre("Rate.Load"));
  Data().showRateUs = false;
  EXPECT_THAT(Visit(), IsEmpty());
  EXPECT_EQ(promotionsShown, 0);  // the promotion is not ready
}

TEST_F(MenuVisitTest, TheCheckRunsAfterTheSlideAndNotOnceTheMenuIsCovered) {
  GameManager::Instance->gameLoadTimes = 2;
  GameManager::view->LoadView(MODE);
  Frames(8);  // 0.8 s: slid in, check not yet due
  EXPECT_THAT(TakeJournal(), IsEmpty());
  // The ninth frame takes the time from 0.8 s to 0.9 s, past the 0.85 s at which the check is due.
  Frames(1);
  EXPECT_THAT(TakeJournal(), ElementsAre("Rate.Load", "Rate.Ready"));
  GameManager::view->RemovePopUpView(false);

  GameManager::view->LoadView(LEVEL);
  Slide();
  GameManager::view->LoadView(MODE);
  Frames(8);
  mode->_languageButton->onClick.Invoke();  // another screen over the menu before 0.85 s
  // The menu is uncovered again at once, and still no request may come in the next 2 s: covering
  // the menu cancels the check instead of delaying it.
  GameManager::view->RemovePopUpView(true);
  Frames(20);
  for (const std::string& entry : TakeJournal()) EXPECT_NE(entry, "Rate.Load");
}

TEST_F(MenuVisitTest, NoRateRequestWithoutNetworkOrOnADailyRewardVisit) {
  GameManager::Instance->gameLoadTimes = 3;
  device.reachable = false;
  EXPECT_THAT(Visit(), IsEmpty());
  device.reachable = true;
  // The reward becomes due and takes this visit. Opening it also marks it as taken, so the next
  // visit with the same counters gets the rate request.
  Data().dailyBonusTime.reset();
  EXPECT_THAT(Visit(), ElementsAre("Daily.Load"));
  EXPECT_THAT(Visit(), ElementsAre("Rate.Load"));
}

TEST_F(MenuVisitTest, ThePromotionOpensOnlyWhenReadyAndNeverWithTheRateRequest) {
  GameManager::Instance->gameLoadTimes = 2;
  GameManager::Instance->levelLoadTimes = 1;  // odd: no rate request
  auto* promotion = GameManager::Instance->gameObject()->CreateChild("Promotion")->AddComponent<AdInHouse>();
  GameManager::Instance->inhouseAds = promotion;
  Frames(1);  // the hub starts: the promotion, without a server, reads nothing
  // Set after the hub's first frame, and still without a picture, to show that the flag alone is
  // not enough.
  GameManager::Instance->isInHouseAdReady = true;
  for (int i = 0; i < 8; ++i) EXPECT_THAT(Visit(), IsEmpty());
  EXPECT_EQ(promotionsShown, 0) << "ready without a picture shows nothing";
  promotion->adImage = engine::Texture::Create(4, 4);
  // Visit reports nothing even when a promotion opens, because that goes to the counter. Eight
  // visits are made since each draws its own number and a single one could be skipped.
  for (int i = 0; i < 8; ++i) EXPECT_THAT(Visit(), IsEmpty());
  const int shown = promotionsShown;
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, 8);  // a draw of 0 skips it about one time in four

  GameManager::Instance->levelLoadTimes = 2;
  // With an even count the rate request wins on each visit, whatever is drawn, so the promotion
  // counter must stand still.
  for (int i = 0; i < 8; ++i) EXPECT_THAT(Visit(), ElementsAre("Rate.Load"));
  EXPECT_EQ(promotionsShown, shown);

  Data().showRateUs = false;
  // Visits are still even and the promotion is still ready, so these two flags alone keep both
  // from opening.
  Data().isInHouseAdClicked = true;
  for (int i = 0; i < 8; ++i) EXPECT_THAT(Visit(), IsEmpty());
  EXPECT_EQ(promotionsShown, shown);
}

}  // namespace
