// The landing page: its row of other apps behind the parental gate, and its play and close
// buttons.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "family/GameAppController.h"
#include "family/GrownUpPopup.h"
#include "family/LandingPageView.h"
#include "views/screen_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Puts a landing page with three app icons and a parental gate on the screen fixture. The gate
// component sits on the parent of its panel, so hiding the panel leaves the gate itself reachable.
class LandingTest : public testscreens::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    Start({{MODE, FULL, "Mode"}, {QUIT, POPUP, "Quit"}}, [this](engine::GameObject& canvas,
                                                                std::vector<AView*>& screens) {
      engine::GameObject* object = canvas.CreateChild("Landing");
      landing = object->AddComponent<LandingPageView>();
      landing->_playButton = AddButton(*object, "Play");
      landing->_closeButton = AddButton(*object, "Close");
      landing->content = object->CreateChild("Row");
      // The icon template needs both parts: IconsShown reads the sprite from the Image, and the
      // tests click the Button through AppButtons.
      landing->moreAppButton = engine::Prefab("AppIcon", [](engine::GameObject& root) {
        root.AddComponent<engine::Image>();
        root.AddComponent<engine::Button>();
      });
      for (const char* url : {"https://example.org/a", "https://example.org/b", "https://example.org/c"})
        landing->_moreGamesAndroid.gameAppData.push_back({engine::Sprite::Create(engine::Texture::Create(4, 4)), url});
      screens.push_back(landing);

      engine::GameObject* gateObject = canvas.CreateChild("GrownUp");
      panel = gateObject->CreateChild("Panel");
      gate = gateObject->AddComponent<GrownUpPopup>();
    });
    GameManager::Instance->grownUpPanel = panel;
    // The gate's panel starts hidden, so a later ActiveSelf tells that a click on an app opened
    // it.
    panel->SetActive(false);
    GameManager::view->LoadView(LANDING);
    Frames(1);
    Slide();
    Slide();
    TakeJournal();
  }
  std::vector<engine::Sprite*> IconsShown() const {
    std::vector<engine::Sprite*> icons;
    for (std::size_t i = 0; i < landing->content->ChildCount(); ++i)
      icons.push_back(landing->content->Child(i)->GetComponent<engine::Image>()->sprite.get());
    return icons;
  }
  // Types three digits, reading the current question before each press. A wrong answer shifts each
  // digit by one and wraps, so 4 becomes 5 and 9 becomes 0: still a key of the pad, and never the
  // expected digit.
  void TypeAnswer(bool right) {
    for (std::size_t p = 0; p < 3; ++p) {
      int digit = gate->selectedIndex[p];
      gate->OnNumberButtonClick(right ? digit : (digit + 1) % 10);
    }
  }

  LandingPageView* landing = nullptr;
  GrownUpPopup* gate = nullptr;
  engine::GameObject* panel = nullptr;
};

TEST_F(LandingTest, TheRowShowsEveryAppInOrderOnceForTheRun) {
  const auto& apps = landing->_moreGamesAndroid.gameAppData;
  EXPECT_THAT(IconsShown(), ElementsAre(apps[0].icon.get(), apps[1].icon.get(), apps[2].icon.get()));
  EXPECT_EQ(GameManager::view->CurrentView(), landing);

  // Leaving for the quit pop-up and coming back shows the page a second time. If the row were
  // filled on each showing, it would hold six icons instead of three.
  landing->_closeButton->onClick.Invoke();
  EXPECT_EQ(GameManager::view->CurrentView(), GameManager::view->GetView(QUIT));
  GameManager::view->RemovePopUpView(true);  // the quit pop-up's no
  Frames(2);
  EXPECT_EQ(IconsShown().size(), 3u) << "returning does not add icons";
}

TEST_F(LandingTest, AnAppOpensOnlyAfterTheRightAnswer) {
  // Closing the gate without an answer must leave no link opened.
  landing->AppButtons()[1]->onClick.Invoke();
  EXPECT_TRUE(panel->ActiveSelf());
  gate->CloseButtonClick();
  EXPECT_THAT(device.openedLinks, IsEmpty());

  landing->AppButtons()[1]->onClick.Invoke();
  TypeAnswer(false);
  Frames(6);
  EXPECT_THAT(device.openedLinks, IsEmpty());
  // The wrong answer did not use up the request: the right one typed afterwards still opens the
  // second app.
  TypeAnswer(true);
  EXPECT_THAT(device.openedLinks, ElementsAre("https://example.org/b"));
  EXPECT_FALSE(panel->ActiveSelf());

  // A second app after the first proves that the earlier action is not kept. If it were, the
  // second link would appear twice in the list.
  landing->AppButtons()[2]->onClick.Invoke();
  TypeAnswer(true);
  EXPECT_THAT(device.openedLinks, ElementsAre("https://example.org/b", "https://example.org/c"));
}

TEST_F(LandingTest, PlayOpensTheModeMenu) {
  landing->_playButton->onClick.Invoke();
  Slide();
  EXPECT_EQ(GameManager::view->CurrentView(), GameManager::view->GetView(MODE));
}

TEST(GameAppControllerTest, OpensTheGivenLink) {
  engine::ScriptedDeviceServices device;
  engine::ScopedDeviceServices useDevice{device};
  GameAppController controller;
  controller.RequestURL("https://example.org/app");
  EXPECT_THAT(device.openedLinks, ElementsAre("https://example.org/app"));
}

}  // namespace
