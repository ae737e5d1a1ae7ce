// Press and hold: the countdown, the single fire, the -1 after release, and the banner that
// shows the countdown.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "core/DataManager.h"
#include "family/LongPressButton.h"
#include "family/PressLongBanner.h"
#include "family/family_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Holds one button with two listeners: one counts the firings, the other keeps every countdown
// value in order. Time moves only through Frames, so a press held for "a second" takes no real
// time.
class LongPressTest : public testfamily::FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    button = Root().CreateChild("Language")->AddComponent<LongPressButton>();
    button->onlongPress().AddListener([this] { ++fired; });
    button->EverySecond().AddListener([this](int s) { reports.push_back(s); });
  }
  void Press() { button->OnPointerDown({}); }
  void Release() { button->OnPointerUp({}); }
  // Half seconds of 0.1 s frames, so no check sits on a whole second.
  void HalfSeconds(int count) { Frames(5 * count); }

  LongPressButton* button = nullptr;
  int fired = 0;
  std::vector<int> reports;
};

TEST_F(LongPressTest, HoldingCountsDownAndFiresOnceAtZero) {
  struct Case {
    int holdTime;
    int heldHalfSeconds;
    std::vector<int> reportsWhileHeld;
  };
  // The hold outlasts the countdown in each case: 5 half seconds are 2.5 s against 2. The second
  // case stays down for 10 s, so a repeated firing or a count below 0 would show.
  for (const Case& c : {Case{2, 5, {2, 1, 0}}, Case{2, 20, {2, 1, 0}}, Case{3, 7, {3, 2, 1, 0}}, Case{1, 3, {1, 0}}}) {
    SCOPED_TRACE(testing::Message() << "hold " << c.holdTime << " for " << c.heldHalfSeconds / 2.0 << " s");
    fired = 0;
    reports.clear();
    button->holdTime = c.holdTime;
    EXPECT_EQ(button->HoldTime(), c.holdTime);
    Press();
    EXPECT_THAT(reports, ElementsAre(c.holdTime)) << "the first report comes with the press";
    HalfSeconds(c.heldHalfSeconds);
    EXPECT_THAT(reports, ElementsAreArray(c.reportsWhileHeld));
    EXPECT_EQ(fired, 1);
    Release();
    // Half a second after the release the last report is still 0; by a full second it is -1.
    HalfSeconds(1);
    EXPECT_EQ(reports.back(), 0);
    HalfSeconds(1);
    EXPECT_EQ(reports.back(), -1);
    HalfSeconds(4);
    // Two more seconds add nothing. For the first case that makes 2, 1, 0 and -1: three reports
    // while held and one after.
    EXPECT_EQ(reports.size(), c.reportsWhileHeld.size() + 1);
    EXPECT_EQ(fired, 1);
  }
}

TEST_F(LongPressTest, AnEarlyReleaseNeverFiresAndReportsMinusOneASecondLater) {
  // No hold time is set here, so the button's own 2 seconds apply and 1.5 s gives the reports 2
  // and 1.
  Press();
  HalfSeconds(3);             // 1.5 s of 2
  button->OnPointerExit({});  // leaving the button does not end the hold
  Release();
  HalfSeconds(1);
  EXPECT_THAT(reports, ElementsAre(2, 1));
  HalfSeconds(1);
  EXPECT_THAT(reports, ElementsAre(2, 1, -1));
  HalfSeconds(4);
  EXPECT_EQ(fired, 0);
}

// The first press reports 2 and is let go after 0.5 s. The second comes 0.5 s later and starts
// over with 2, 1, 0. A pending -1 that was not cancelled would turn up between them.
TEST_F(LongPressTest, APressWithinASecondOfTheReleaseCancelsTheMinusOne) {
  Press();
  HalfSeconds(1);
  Release();
  HalfSeconds(1);
  Press();
  HalfSeconds(5);
  EXPECT_THAT(reports, ElementsAre(2, 2, 1, 0));
  EXPECT_EQ(fired, 1);
}

// Disabling stops the countdown and the firing, but the -1 still comes, so a listener must expect
// it without any number before it.
TEST_F(LongPressTest, DisabledItNeitherFiresNorCountsButStillReportsTheRelease) {
  button->disableLongPress = true;
  Press();
  HalfSeconds(6);
  EXPECT_THAT(reports, IsEmpty());
  Release();
  HalfSeconds(3);
  EXPECT_THAT(reports, ElementsAre(-1));
  EXPECT_EQ(fired, 0);
}

TEST_F(LongPressTest, WorksWithNoCountdownListener) {
  // A fresh button without a countdown listener must still fire, once, after its 2 seconds.
  auto* bare = Root().CreateChild("Bare")->AddComponent<LongPressButton>();
  int bareFired = 0;
  bare->onlongPress().AddListener([&] { ++bareFired; });
  bare->OnPointerDown({});
  HalfSeconds(5);
  EXPECT_EQ(bareFired, 1);
  EXPECT_LT(bare->SecondsLeft(), 0);
}

// The menu's wiring: the banner shows while seconds are left and hides at 0 or -1.
TEST_F(LongPressTest, TheBannerShowsTheCountdownInTheLanguageAndHides) {
  engine::GameObject* bannerObject = Root().CreateChild("Banner");
  auto* banner = bannerObject->AddComponent<PressLongBanner>();
  banner->_bannerText = AddText(*bannerObject, "Text");
  // Each report first switches the banner and then sets its text. At 0 and -1 the first call hides
  // it.
  button->EverySecond().AddListener([banner](int s) {
    banner->EnableBanner(s > 0);
    banner->UpdateTextLocalization(s);
  });

  // No frame is needed before the checks, because the press itself sends the first report.
  Press();
  EXPECT_TRUE(bannerObject->ActiveSelf());
  EXPECT_EQ(banner->_bannerText->text, "Press for 2 seconds to open");
  EXPECT_EQ(banner->_bannerText->font, latin);
  HalfSeconds(3);
  Release();
  EXPECT_EQ(banner->_bannerText->text, "Press for 1 seconds to open");
  HalfSeconds(1);
  EXPECT_TRUE(bannerObject->ActiveSelf()) << "the last number stays for a second";
  HalfSeconds(1);
  EXPECT_FALSE(bannerObject->ActiveSelf());

  GameManager::data->gameData.language = vietnamese;
  GameManager::local->LoadLocalizedText("vietnamese.json");
  banner->UpdateTextLocalization(2);
  EXPECT_EQ(banner->_bannerText->text, "Nhấn giữ 2 giây để mở");
  // Only the recorded language changes here, while the Vietnamese texts stay loaded. The font is
  // therefore shown to follow the record, not the text file.
  GameManager::data->gameData.language = russian;
  banner->UpdateTextLocalization(2);
  EXPECT_EQ(banner->_bannerText->font, cyrillic);
}

}  // namespace
