// The parental gate: the question, the answer check, the shake after a wrong answer, and the
// action handed over by each caller.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "family/GrownUpPopup.h"
#include "family/family_fixture.h"

namespace {

using ::testing::ElementsAre;

// Drives a gate made of bare labels by calling its click handlers directly, so the checks are on
// the popup's own state and texts and not on layout or touch. SetUp wires the labels before a
// question is asked; Open then shows the panel and hands over an action, and Type feeds in digits
// that the tests take from selectedIndex, the question as drawn. Time passes through Frames, which
// matters for the shake after a wrong answer.
class GrownUpPopupTest : public testfamily::FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    engine::GameObject* gate = Root().CreateChild("GrownUp");
    panel = gate->CreateChild("Panel");
    popup = gate->AddComponent<GrownUpPopup>();
    popup->inputText = AddText(*panel, "Input");
    // The order of these labels is the order of the question: numbers[p] has to show the word for
    // selectedIndex[p].
    for (const char* name : {"First", "Second", "Third"}) popup->numbers.push_back(AddText(*panel, name));
    popup->_grownUpText = AddText(*panel, "Title");
    popup->_pleaseEnterText = AddText(*panel, "Instruction");
  }

  // Shows the panel and hands over an action, as every caller does.
  void Open(std::function<void()> action) {
    panel->SetActive(true);
    GrownUpPopup::instance->AddOnParentAccessListener(std::move(action));
  }
  void Type(const std::vector<int>& digits) {
    for (int d : digits) popup->OnNumberButtonClick(d);
  }
  // Copies the question, so a test can still compare with it after the popup has gone on.
  std::vector<int> Asked() const { return {popup->selectedIndex.begin(), popup->selectedIndex.end()}; }
  // Gives a digit that is certainly wrong and still on the pad: 3 becomes 4, and 9 wraps to 0.
  static int Other(int digit) { return (digit + 1) % 10; }

  engine::GameObject* panel = nullptr;
  GrownUpPopup* popup = nullptr;
};

TEST_F(GrownUpPopupTest, RegistersItselfAndAsksThreeDigitsInWordsOfTheLanguage) {
  ASSERT_EQ(GrownUpPopup::instance, popup);
  Open([] {});
  ASSERT_EQ(popup->stringNum.size(), 10u);
  EXPECT_EQ(popup->stringNum[0], "Zero");
  EXPECT_EQ(popup->stringNum[9], "Nine");
  ASSERT_EQ(popup->selectedIndex.size(), 3u);
  for (std::size_t p = 0; p < 3; ++p) {
    // The expected word is looked up from the digit drawn, so the check holds whatever the seed
    // gives.
    EXPECT_EQ(popup->numbers[p]->text, popup->stringNum[static_cast<std::size_t>(popup->selectedIndex[p])]);
    EXPECT_EQ(popup->numbers[p]->font, latin);
  }
  EXPECT_EQ(popup->_grownUpText->text, "For Grown-Ups");
  EXPECT_FALSE(popup->_pleaseEnterText->text.empty());
  EXPECT_EQ(popup->_pleaseEnterText->font, latin);
}

TEST_F(GrownUpPopupTest, RussianWordsGetTheCyrillicFont) {
  GameManager::data->gameData.language = russian;
  // Both steps are needed: the stored language decides the font, the loaded file decides the
  // words.
  GameManager::local->LoadLocalizedText("russian.json");
  Open([] {});
  EXPECT_EQ(popup->stringNum[4], "Четыре");
  EXPECT_EQ(popup->numbers[0]->font, cyrillic);
  EXPECT_EQ(popup->_grownUpText->font, cyrillic);
}

TEST_F(GrownUpPopupTest, DrawsEveryDigitFromZeroToNineAndNothingElse) {
  std::set<int> seen;
  // 200 questions draw 600 digits, so a digit left out by chance is practically impossible and a
  // gap means the range is wrong. Comparing whole sets also catches a 10.
  for (int i = 0; i < 200; ++i) {
    popup->ResetData();
    seen.insert(popup->selectedIndex.begin(), popup->selectedIndex.end());
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(GrownUpPopupTest, TheRightAnswerHidesThePanelAndRunsTheActionOnce) {
  int runs = 0;
  Open([&] { ++runs; });
  // A question may name the same digit twice; the answer follows the order asked.
  popup->selectedIndex = {4, 4, 2};
  Type({4, 4});
  EXPECT_EQ(popup->inputText->text, "44");
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(panel->ActiveSelf());
  Type({2});
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(panel->ActiveSelf());
  Type({4, 4, 2});  // nothing left to answer until the next question
  EXPECT_EQ(runs, 1);
}

TEST_F(GrownUpPopupTest, AWrongAnswerShakesIgnoresPressesThenAsksTheSameDigitsAgain) {
  int runs = 0;
  Open([&] { ++runs; });
  std::vector<int> asked = Asked();
  popup->inputText->rectTransform().anchoredPosition = {0, 0};

  // A wrong first digit still takes two more before the check.
  Type({Other(asked[0]), asked[1]});
  EXPECT_EQ(popup->count, 2);
  EXPECT_FALSE(popup->stopClick);
  Type({asked[2]});
  EXPECT_TRUE(popup->stopClick);
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(panel->ActiveSelf());
  std::string shown = popup->inputText->text;
  EXPECT_EQ(shown.size(), 3u);

  // 0.2 s in, so the press below falls inside the shake.
  Frames(2);
  Type({asked[0]});
  EXPECT_EQ(popup->inputText->text, shown) << "presses during the shake change nothing";
  EXPECT_EQ(popup->count, 3);

  // With the two frames above this makes 0.7 s, clear of the end of the shake.
  Frames(5);  // the shake lasts 0.5 s
  EXPECT_FALSE(popup->stopClick);
  EXPECT_EQ(popup->count, 0);
  EXPECT_EQ(popup->inputText->text, "");
  EXPECT_EQ(popup->inputText->rectTransform().anchoredPosition.x, 0.0f) << "the shake returns to its start";
  EXPECT_EQ(Asked(), asked);

  Type(asked);
  EXPECT_EQ(runs, 1);
}

TEST_F(GrownUpPopupTest, ClosingNeverRunsTheActionAndANewCallerReplacesIt) {
  std::vector<std::string> ran;
  Open([&] { ran.push_back("settings"); });
  std::vector<int> first = Asked();
  // One digit is left typed, so that the next Open has a count and a text to clear.
  Type({first[0]});
  popup->CloseButtonClick();
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_TRUE(ran.empty());

  Open([&] { ran.push_back("rate"); });
  EXPECT_EQ(popup->count, 0);
  EXPECT_EQ(popup->inputText->text, "");
  // The question is read afresh, since the new caller may have been given other digits than those
  // in first.
  Type(Asked());
  EXPECT_THAT(ran, ElementsAre("rate"));
}

}  // namespace
