// The view manager: registry, slides, pop-ups and the history, through the lifecycle calls
// the screens receive.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "views/view_test_helpers.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testviews::ViewHubTest;

// GAME_END is left out on purpose of this list, because one test needs a number that has no screen
// behind it.
const std::vector<testviews::ScreenSpec> kScreens = {
    {SPLASH, FULL, "Splash"},      {MODE, FULL, "Mode"},  {LEVEL, FULL, "Level"},
    {SETTINGS, POPUP, "Settings"}, {QUIT, POPUP, "Quit"},
};

class ViewManagerTest : public ViewHubTest {
 protected:
  // Started, splash slid in, then the mode menu opened and slid in.
  void StartAtMode() {
    BuildHub(kScreens);
    Slide();
    GameManager::view->LoadView(MODE);
    Slide();
    // Empties the journal, so a test that starts here sees only the calls it causes itself.
    TakeJournal();
  }
  ViewManager& views() { return *GameManager::view; }
};

TEST_F(ViewManagerTest, StartHidesEverythingAndTheSplashBecomesCurrentAtTheEndOfItsSlide) {
  BuildHub(kScreens);
  EXPECT_THAT(ShownNames(), ElementsAre("Splash"));
  EXPECT_THAT(TakeJournal(), ElementsAre("Splash.Load"));
  EXPECT_EQ(views().CurrentView(), nullptr);
  EXPECT_THAT(HistoryNames(), IsEmpty());

  // The slide takes seven frames: after six the splash is still more than one unit off its place,
  // and the seventh puts it exactly at 0 and makes it current.
  Frames(6);
  EXPECT_EQ(views().CurrentView(), nullptr) << "not current while it is still seen moving";
  EXPECT_GT(std::abs(Screen("Splash")->rectTransform().anchoredPosition.x), 1.0f);
  Frames(1);
  EXPECT_EQ(views().CurrentView(), Screen("Splash"));
  EXPECT_EQ(views().CurrentFullView, Screen("Splash"));
  EXPECT_EQ(Screen("Splash")->rectTransform().anchoredPosition.x, 0.0f);
  EXPECT_THAT(TakeJournal(), ElementsAre("Splash.Ready"));
  EXPECT_THAT(HistoryNames(), ElementsAre("Splash"));
}

TEST_F(ViewManagerTest, AFullScreenReplacesTheTopOfTheHistory) {
  StartAtMode();
  EXPECT_THAT(HistoryNames(), ElementsAre("Mode"));

  views().LoadView(LEVEL);
  // LoadView makes these two calls at once. Remove for the old screen and Ready for the new one
  // wait until the slide has ended.
  EXPECT_THAT(TakeJournal(), ElementsAre("Mode.UnLoad", "Level.Load"));
  EXPECT_THAT(ShownNames(), ElementsAre("Mode", "Level")) << "the old screen stays visible under the slide";
  EXPECT_FALSE(Screen("Mode")->TakesInput());
  // Until the slide ends the old screen remains the current one, although it has been unloaded and
  // no longer takes input.
  EXPECT_EQ(views().CurrentView(), Screen("Mode"));

  Slide();
  EXPECT_THAT(TakeJournal(), ElementsAre("Mode.Remove", "Level.Ready"));
  EXPECT_THAT(ShownNames(), ElementsAre("Level"));
  EXPECT_THAT(HistoryNames(), ElementsAre("Level"));
  EXPECT_TRUE(Screen("Level")->TakesInput());
  EXPECT_EQ(views().CurrentFullView, Screen("Level"));
}

TEST_F(ViewManagerTest, ClosingAPopUpReturnsToTheScreenBelowWithOrWithoutReload) {
  // One way of closing the pop-up, with the exact calls it must cause in order.
  struct Case {
    bool reload;
    std::vector<std::string> calls;
  };
  for (const Case& c : {Case{true, {"Settings.UnLoad", "Settings.Remove", "Mode.Load", "Mode.Ready"}},
                        Case{false, {"Settings.UnLoad", "Settings.Remove", "Mode.Ready"}}}) {
    SCOPED_TRACE(c.reload ? "reload" : "no reload");
    // A new world and an empty byName give the second case the same start as the first.
    world = std::make_unique<engine::World>();
    byName.clear();
    StartAtMode();

    views().LoadView(SETTINGS);
    EXPECT_THAT(TakeJournal(), ElementsAre("Mode.UnLoad", "Settings.Load", "Settings.Ready"))
        << "a pop-up is current at once";
    EXPECT_THAT(ShownNames(), ElementsAre("Mode", "Settings"));
    EXPECT_THAT(HistoryNames(), ElementsAre("Mode", "Settings"));
    EXPECT_FALSE(Screen("Mode")->TakesInput());
    // Sibling indexes count from 0, so the last child, at ChildCount() - 1, is the one drawn on
    // top.
    EXPECT_EQ(Screen("Settings")->gameObject()->SiblingIndex(),
              static_cast<int>(Screen("Settings")->gameObject()->Parent()->ChildCount()) - 1)
        << "drawn over every other screen";

    views().RemovePopUpView(c.reload);
    // Mode received UnLoad when the pop-up opened. With reload it gets Load before Ready; without,
    // Ready alone brings it back.
    EXPECT_EQ(TakeJournal(), c.calls);
    EXPECT_THAT(HistoryNames(), ElementsAre("Mode"));
    EXPECT_THAT(ShownNames(), ElementsAre("Mode"));
    EXPECT_EQ(views().CurrentView(), Screen("Mode"));
    EXPECT_TRUE(Screen("Mode")->TakesInput());
  }
}

TEST_F(ViewManagerTest, AFullScreenOverAPopUpClosesThePopUpAndReloadsTheScreenBelowFirst) {
  StartAtMode();
  views().LoadView(SETTINGS);
  TakeJournal();

  views().LoadView(LEVEL);
  Slide();
  // Only Settings.UnLoad and Level.Load belong to LoadView itself. The pop-up is removed at the
  // end of the slide, which first brings Mode back with Load and Ready and then makes Level ready.
  EXPECT_THAT(TakeJournal(), ElementsAre("Settings.UnLoad", "Level.Load", "Settings.Remove", "Mode.Load", "Mode.Ready",
                                         "Level.Ready"));
  EXPECT_THAT(ShownNames(), ElementsAre("Level"));
  // A full screen replaces only the top entry. Here the top was the pop-up, so Mode stays below
  // Level, whereas opening Level straight from Mode leaves Level alone.
  EXPECT_THAT(HistoryNames(), ElementsAre("Mode", "Level")) << "the screen below stays in the history";
}

TEST_F(ViewManagerTest, ClosingTheLastScreenLeavesTheHistoryEmptyButKeepsTheCurrentReference) {
  StartAtMode();
  // Despite its name the call closes whatever is on top of the history, here a full screen. The
  // true has no effect, as no screen is left below to reload.
  views().RemovePopUpView(true);
  EXPECT_THAT(TakeJournal(), ElementsAre("Mode.UnLoad", "Mode.Remove"));
  EXPECT_THAT(ShownNames(), IsEmpty());
  EXPECT_THAT(HistoryNames(), IsEmpty());
  // CurrentView() can therefore name a hidden screen, and an empty history is what shows that
  // nothing is open.
  EXPECT_EQ(views().CurrentView(), Screen("Mode"));
}

TEST_F(ViewManagerTest, ReopeningTheCurrentFullScreenReplaysItsSlideAndKeepsItOnceInTheHistory) {
  StartAtMode();
  views().LoadView(MODE);
  // The screen is moved off its place as soon as LoadView returns, not at the first frame.
  EXPECT_NE(Screen("Mode")->rectTransform().anchoredPosition.x, 0.0f);
  Slide();
  // Mode is both the old and the new screen here, so it gets the calls of both roles. Remove comes
  // before Ready, which leaves it shown at the end.
  EXPECT_THAT(TakeJournal(), ElementsAre("Mode.UnLoad", "Mode.Load", "Mode.Remove", "Mode.Ready"));
  EXPECT_THAT(HistoryNames(), ElementsAre("Mode"));
  EXPECT_THAT(ShownNames(), ElementsAre("Mode"));
}

// The slide eases out over its last frames by less than half a pixel: a screen that looks in
// place takes the tap, also when it was the current screen under a game scene (the builder's
// grid). Played at 60 frames a second, as in the window.
TEST_F(ViewManagerTest, AScreenTakesInputFromTheFirstFrameItLooksInPlace) {
  StartAtMode();
  for (EView reopened : {LEVEL, LEVEL}) {  // a new screen, then the current one again
    views().LoadView(reopened);
    AView* screen = views().GetView(reopened);
    int settledFrames = 0;
    // Sixty frames are one second, which bounds the wait. The loop stops earlier once three frames
    // with the screen in place have been checked.
    for (int frame = 0; frame < 60 && settledFrames < 3; ++frame) {
      world->Step(1.0f / 60.0f);
      const float x = screen->gameObject()->Rect().anchoredPosition.x;
      // Frames in which the screen is still half a pixel or more away are passed over, as input is
      // not required there.
      if (std::abs(x) >= 0.5f) continue;
      ++settledFrames;
      EXPECT_EQ(views().CurrentView(), screen) << "frame " << frame << ", " << x << " px from its place";
      EXPECT_TRUE(static_cast<testviews::RecordingView*>(screen)->TakesInput())
          << "frame " << frame << ", " << x << " px";
    }
    EXPECT_EQ(settledFrames, 3) << "the slide never ended";
    EXPECT_EQ(screen->gameObject()->Rect().anchoredPosition.x, 0.0f);
    EXPECT_THAT(HistoryNames(), ElementsAre("Level"));
  }
}

TEST_F(ViewManagerTest, TwoFullScreensOpenedWithinASlideBothCompleteInTheOrderTheirSlidesEnd) {
  StartAtMode();
  views().LoadView(LEVEL);
  // With slides of seven frames, Level started at frame 0 and ends at 7, and Splash started at 3
  // and ends at 10. The check after 3 + 5 = 8 frames falls between the two, and the one after 11
  // comes after both.
  Frames(3);
  views().LoadView(SPLASH);
  Frames(5);
  // Mode gets UnLoad twice because it is still the current screen when Splash is opened. Level
  // becomes current only later, so it is removed below without an UnLoad of its own.
  EXPECT_THAT(TakeJournal(),
              ElementsAre("Mode.UnLoad", "Level.Load", "Mode.UnLoad", "Splash.Load", "Mode.Remove", "Level.Ready"));
  EXPECT_THAT(ShownNames(), ElementsAre("Level"));
  Frames(3);
  EXPECT_THAT(TakeJournal(), ElementsAre("Level.Remove", "Splash.Ready"));
  EXPECT_THAT(ShownNames(), ElementsAre("Splash"));
  EXPECT_THAT(HistoryNames(), ElementsAre("Splash"));
  EXPECT_EQ(views().CurrentFullView, Screen("Splash"));
}

TEST_F(ViewManagerTest, AnUnregisteredScreenIsLoggedAndChangesNothing) {
  StartAtMode();
  // Capturing starts after the set-up, so the single error counted below comes from the LoadView
  // call.
  engine::LogCapture log;
  views().LoadView(GAME_END);
  Slide();
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_TRUE(log.Contains("EView 9"));
  EXPECT_THAT(TakeJournal(), IsEmpty());
  EXPECT_THAT(HistoryNames(), ElementsAre("Mode"));
  EXPECT_EQ(views().GetView(GAME_END), nullptr);
}

TEST_F(ViewManagerTest, ASecondScreenWithTheSameNumberIsASetUpErrorAndTheFirstIsKept) {
  engine::LogCapture log;
  // Both entries use SPLASH, whose number is the 5 in the message. The registry must keep one
  // entry, and the second screen must not show either.
  BuildHub({{SPLASH, FULL, "Splash"}, {SPLASH, FULL, "Impostor"}});
  EXPECT_TRUE(log.Contains("two screens are registered as EView 5"));
  EXPECT_EQ(views().Views().size(), 1u);
  EXPECT_EQ(views().GetView(SPLASH), Screen("Splash"));
  EXPECT_THAT(ShownNames(), ElementsAre("Splash"));
}

}  // namespace
