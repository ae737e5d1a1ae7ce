// The quit and rate pop-ups.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/app/Harness.h"
#include "family/GrownUpPopup.h"
#include "views/QuitView.h"
#include "views/RateView.h"
#include "views/screen_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class QuitRateTest : public testscreens::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    Start({{LANDING, FULL, "Landing"}, {MODE, FULL, "Mode"}},
          [this](engine::GameObject& canvas, std::vector<AView*>& screens) {
            engine::GameObject* q = canvas.CreateChild("Quit");
            quit = q->AddComponent<QuitView>();
            quit->_yesButton = AddButton(*q, "Yes");
            quit->_noButton = AddButton(*q, "No");
            screens.push_back(quit);

            engine::GameObject* r = canvas.CreateChild("Rate");
            rate = r->AddComponent<RateView>();
            rate->_storePageURL = "https://example.org/store";
            rate->_yesButton = AddButton(*r, "Yes");
            rate->_neverButton = AddButton(*r, "Never");
            rate->_laterButton = AddButton(*r, "Later");
            rate->_yesText = AddText(*r, "YesText");
            rate->_neverText = AddText(*r, "NeverText");
            rate->_laterText = AddText(*r, "LaterText");
            rate->_likeGameText = AddText(*r, "Like");
            rate->_pleaseRateText = AddText(*r, "Please");
            screens.push_back(rate);

            // The component sits on the outer object and only the child panel starts hidden, so
            // the panel's own active flag tells whether the gate is asking.
            engine::GameObject* gate = canvas.CreateChild("Gate");
            gate->AddComponent<GrownUpPopup>();
            gatePanel = gate->CreateChild("Panel");
            gatePanel->SetActive(false);
          });
    // This has to wait until Start returns: Start runs the callback above before it adds the
    // managers, so the hub of this world does not exist in there yet.
    GameManager::Instance->grownUpPanel = gatePanel;
    GameManager::local->LoadLocalizedText("english.json");
  }
  // Opening the pop-up may log calls of the Mode screen; they are thrown away here so that a
  // test's next TakeJournal holds only what its own clicks cause.
  void OpenRate() {
    OpenFull(MODE);
    GameManager::view->LoadView(RATE);
    TakeJournal();
  }
  QuitView* quit = nullptr;
  RateView* rate = nullptr;
  engine::GameObject* gatePanel = nullptr;
};

TEST_F(QuitRateTest, QuitNoReturnsToTheLandingPageWhichReloads) {
  OpenFull(LANDING);
  GameManager::view->LoadView(QUIT);
  EXPECT_THAT(TakeJournal(), ElementsAre("Landing.UnLoad"));
  quit->_noButton->onClick.Invoke();
  // TakeJournal empties the list as it reads it, so the UnLoad seen above is gone and these two
  // calls come from the No button alone.
  EXPECT_THAT(TakeJournal(), ElementsAre("Landing.Load", "Landing.Ready"));
  EXPECT_FALSE(quit->gameObject()->ActiveSelf());
}

TEST_F(QuitRateTest, QuitYesClosesTheApplication) {
  // The fixture builds a world but no application; the harness supplies the one whose quit flag is
  // read before and after the click.
  engine::Harness harness(64, 64);
  OpenFull(LANDING);
  GameManager::view->LoadView(QUIT);
  EXPECT_FALSE(harness.app().QuitRequested());
  quit->_yesButton->onClick.Invoke();
  EXPECT_TRUE(harness.app().QuitRequested());
}

TEST_F(QuitRateTest, RateTextsAreInTheLanguageWithItsFont) {
  // The language number and the text table are separate state, so both are switched, and before
  // the pop-up opens.
  Data().language = russian;
  GameManager::local->LoadLocalizedText("russian.json");
  OpenRate();
  EXPECT_EQ(rate->_yesText->text, GameManager::local->GetLocalizedValue("yes"));
  EXPECT_EQ(rate->_pleaseRateText->text, GameManager::local->GetLocalizedValue("please_rate"));
  for (engine::Text* text :
       {rate->_yesText, rate->_neverText, rate->_laterText, rate->_likeGameText, rate->_pleaseRateText}) {
    EXPECT_FALSE(text->text.empty());
    // The fixture lists its fonts as latin, then cyrillic; Russian has to pick the second.
    EXPECT_EQ(text->font, cyrillic);
  }
}

TEST_F(QuitRateTest, LaterKeepsTheRequestNeverAndYesStopItForGood) {
  OpenRate();
  rate->_laterButton->onClick.Invoke();
  EXPECT_TRUE(Data().showRateUs);
  EXPECT_THAT(TakeJournal(), ElementsAre("Mode.Load", "Mode.Ready"));

  // Later has already led back to Mode, so the pop-up can be opened again without OpenRate.
  GameManager::view->LoadView(RATE);
  rate->_neverButton->onClick.Invoke();
  EXPECT_FALSE(Data().showRateUs);
  EXPECT_THAT(device.openedLinks, IsEmpty());
  EXPECT_EQ(GameManager::view->CurrentView(), GameManager::view->GetView(MODE));
}

TEST_F(QuitRateTest, YesAsksTheGateAndClosingItOpensNothing) {
  OpenRate();
  rate->_yesButton->onClick.Invoke();
  EXPECT_TRUE(gatePanel->ActiveSelf());
  EXPECT_THAT(device.openedLinks, IsEmpty());
  // Called directly because the panel built in SetUp has no close button or digits to tap.
  GrownUpPopup::instance->CloseButtonClick();
  EXPECT_THAT(device.openedLinks, IsEmpty());
  EXPECT_TRUE(Data().showRateUs) << "the request may come again";
  EXPECT_EQ(GameManager::view->CurrentView(), rate);
}

TEST_F(QuitRateTest, YesPastTheGateOpensTheStoreAndStaysOpenUntilLaterOrNever) {
  for (bool closeWithLater : {true, false}) {
    SCOPED_TRACE(closeWithLater ? "later" : "never");
    // SetUp runs once for the whole test, not per pass: without this reset the second pass would
    // start with the flag already false and would find two links instead of one.
    Data().showRateUs = true;
    device.openedLinks.clear();
    OpenRate();
    rate->_yesButton->onClick.Invoke();
    EXPECT_THAT(device.openedLinks, IsEmpty()) << "not before the gate";
    GrownUpPopup::instance->onParentAccess();  // the right answer
    EXPECT_THAT(device.openedLinks, ElementsAre("https://example.org/store"));
    EXPECT_FALSE(Data().showRateUs);
    EXPECT_EQ(GameManager::view->CurrentView(), rate);
    (closeWithLater ? rate->_laterButton : rate->_neverButton)->onClick.Invoke();
    EXPECT_FALSE(Data().showRateUs) << "later does not bring the request back after yes";
    EXPECT_EQ(GameManager::view->CurrentView(), GameManager::view->GetView(MODE));
  }
}

}  // namespace
