// The parental gate and the start-up, language, quit and rate screens as laid out for the
// game, on the headless engine at 16:9 and 4:3: every button is large enough for a small
// finger and inside the screen, and the pad, the age boxes and the language list answer
// real taps. With PB_SCREENSHOT_DIR set, each screen is saved there in English, Russian and
// Vietnamese.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/HubCalls.h"
#include "app/Settings.h"
#include "app/layouts/FamilyLayouts.h"
#include "engine/app/Harness.h"
#include "engine/device/ScriptedDeviceServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "family/GrownUpPopup.h"
#include "family/LandingPageView.h"
#include "ui_walk.h"
#include "views/LanguageView.h"
#include "views/QuitView.h"
#include "views/RateView.h"
#include "views/SettingsView.h"
#include "views/SplashView.h"
#include "views/WelcomeView.h"
#include "views/screen_fixture.h"

namespace {

constexpr float kMinTarget = 90.0f;  // reference units, short side

struct Size {
  int width, height;
  const char* name;
};
const Size kSizes[] = {{1920, 1080, "16x9"}, {1440, 1080, "4x3"}};

using testui::ForEachShown;

// Corners 0 and 2 lie diagonally opposite, so their mean is the middle: corners at (100, 200) and
// (300, 260) give (200, 230).
glm::vec2 Centre(engine::GameObject* object) {
  auto corners = object->Rect().WorldCorners();
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// The interface scene with the real layouts and the gate on a canvas of its own above every screen.
class Interface {
 public:
  // Builds in a fixed order: screens on a switched-off canvas, the gate on a second canvas, then
  // the hub with its managers. StartOver is called last, when the view list, the canvas, the
  // gate's panel and the fonts it may need have been set.
  explicit Interface(Size size)
      : harnessOwner(std::make_unique<engine::Harness>(size.width, size.height, 0.1f)),
        harness(*harnessOwner),
        size(size) {
    // A save left by an earlier run would bring its own language and age group into this one.
    engine::Files::Delete(DataManager::SaveFilePath());
    // Both canvases and CheckTargets use the same blend of width and height. With different values
    // the sizes measured would not be in the units the screens were laid out in.
    const float blend = GameManager::ScreenBlend(size.width, size.height);
    engine::GameObject& root = harness.CreateCanvas("Interface", 0, blend);
    canvas = root.CreateChild("ViewCanvas");
    // Anchors at opposite corners with no size difference make this object fill its parent at
    // either screen shape.
    canvas->Rect().anchorMin = {0, 0};
    canvas->Rect().anchorMax = {1, 1};
    canvas->Rect().sizeDelta = {0, 0};
    canvas->SetActive(false);

    app::Settings settings = app::Settings::Load();
    splash = app::BuildSplash(*canvas, kit, settings);
    welcome = app::BuildWelcome(*canvas, kit, settings);
    language = app::BuildLanguage(*canvas, kit);
    quit = app::BuildQuit(*canvas, kit);
    rate = app::BuildRate(*canvas, kit, settings);
    landing = app::BuildLandingPage(*canvas, kit, settings);
    settingsView = app::BuildSettings(*canvas, kit, settings);
    std::vector<AView*> screens = {landing, splash, welcome, language, quit, rate, settingsView};

    // Order 10 against the interface's 0 draws the gate over whichever screen is showing.
    engine::GameObject& gateRoot = harness.CreateCanvas("Gate", 10, blend);
    gate = app::BuildGrownUpGate(gateRoot, kit);

    engine::GameObject* hub = root.CreateChild("GameManager");
    // The hub object is off while its managers are added and wired, as the canvas is while its
    // screens are built.
    hub->SetActive(false);
    auto* views = hub->AddComponent<ViewManager>();
    for (AView* screen : screens) {
      // A builder may leave the canvas group unset. Each screen handed to the view manager has one
      // after this line.
      if (!screen->_canvasGroup) screen->_canvasGroup = screen->gameObject()->AddComponent<engine::CanvasGroup>();
      views->_viewReference.push_back(screen);
    }
    auto* game = app::AddManagers(*hub);
    game->_viewCanvas = root.GetComponent<engine::Canvas>();
    // The panel is the first child under the gate's object, not the object itself. Switching it
    // off hides the question while the gate component stays on an active object.
    game->grownUpPanel = gate->gameObject()->Child(0);
    hub->GetComponent<LocalizationManager>()->fonts = kit.LanguageFonts();
    {
      engine::ScopedLogEcho quietLog;
      game->StartOver(*canvas);
    }
    harness.Frames(9);  // the splash has slid in
  }
  // The reset has to come before the delete. harnessOwner is the first member and would otherwise
  // be destroyed last, after this body has run, and the save written then would be left on disk.
  // The harness reference must not be used after the reset.
  ~Interface() {
    harnessOwner.reset();  // the hub goes and writes its save
    engine::Files::Delete(DataManager::SaveFilePath());
  }

  // Changes the recorded language and the loaded texts together. Shot names its picture after the
  // recorded language, so loading the texts alone would file it under the wrong name.
  void SetLanguage(LanguageFiles value) {
    GameManager::data->gameData.language = value;
    GameManager::local->LoadLocalizedText(GetLanguageFileName(value));
  }
  // Leaves the pop-up open. The caller closes it, either with RemovePopUpView or by tapping one of
  // its buttons, before opening the next.
  void OpenPopUp(AView* screen) {
    GameManager::view->LoadView(screen->View());
    harness.Frames(2);
  }
  // Asks the gate the way a screen would: the panel goes on and the action is handed over, to run
  // after the right answer.
  void OpenGate(std::function<void()> action) {
    GameManager::Instance->grownUpPanel->SetActive(true);
    GrownUpPopup::instance->AddOnParentAccessListener(std::move(action));
    harness.Frames(1);
  }
  // Sends the tap to a point on the screen instead of calling the button, so a button laid out in
  // the wrong place makes the test fail.
  void Tap(engine::GameObject* object) { harness.Tap(Centre(object)); }

  // Every shown button under `root`: at least kMinTarget units on its short side and inside
  // the screen.
  void CheckTargets(engine::GameObject* root, const std::string& what) {
    // World corners are in pixels, while the minimum size is in units of the 1920 by 1080
    // reference. Dividing by this factor converts them. On a 1920 by 1080 screen it is 1. A root
    // whose right edge is not beyond 0 also gets 1.
    const float scale = root->Rect().WorldCorners()[2].x > 0
                            ? engine::Canvas::ScaleFactor({size.width, size.height}, {1920, 1080},
                                                          GameManager::ScreenBlend(size.width, size.height))
                            : 1.0f;
    int buttons = 0;
    ForEachShown(root, [&](engine::GameObject* object) {
      if (!object->GetComponent<engine::Button>()) return;
      ++buttons;
      auto c = object->Rect().WorldCorners();
      // At a factor of 0.75, for example, a side of 72 pixels counts as 96 units and passes the
      // minimum of 90. The edge checks below stay in pixels, because the screen size is in pixels
      // too.
      const float w = (c[2].x - c[0].x) / scale, h = (c[2].y - c[0].y) / scale;
      EXPECT_GE(std::min(w, h), kMinTarget) << what << ": " << object->Name();
      EXPECT_GE(c[0].x, 0.0f) << what << ": " << object->Name();
      EXPECT_GE(c[0].y, 0.0f) << what << ": " << object->Name();
      EXPECT_LE(c[2].x, size.width) << what << ": " << object->Name();
      EXPECT_LE(c[2].y, size.height) << what << ": " << object->Name();
    });
    // Without this, a hidden or empty screen would pass, since no button would have been measured.
    EXPECT_GT(buttons, 0) << what;
  }
  // Does nothing unless the folder is given, so an ordinary run writes no pictures. The name joins
  // screen, language and size, as in "gate_", the language's name and "_4x3.png", which keeps
  // pictures of different cases from overwriting each other.
  void Shot(const std::string& screen) {
    const char* dir = std::getenv("PB_SCREENSHOT_DIR");
    if (!dir) return;
    const std::string lang(GetLanguageName(GameManager::data->gameData.language));
    EXPECT_TRUE(harness.SaveScreenshot(std::string(dir) + "/" + screen + "_" + lang + "_" + size.name + ".png"));
  }

  // Members are initialised in the order they are declared, so the owner must stand before the
  // reference that is bound to its harness.
  std::unique_ptr<engine::Harness> harnessOwner;
  engine::Harness& harness;
  Size size;
  // The scripted device and its scope are set up before the constructor's body runs. The hub
  // therefore starts with this device, and links opened by a screen end up in its list.
  engine::ScriptedDeviceServices device;
  engine::ScopedDeviceServices useDevice{device};
  app::UiKit kit;
  engine::GameObject* canvas = nullptr;
  SplashView* splash = nullptr;
  WelcomeView* welcome = nullptr;
  LanguageView* language = nullptr;
  QuitView* quit = nullptr;
  RateView* rate = nullptr;
  LandingPageView* landing = nullptr;
  SettingsView* settingsView = nullptr;
  GrownUpPopup* gate = nullptr;
};

// Uses one interface for each size and goes through the languages inside it, so the same screens
// must also cope with a change of language while running.
TEST(FamilyLayoutsTest, EveryButtonIsLargeAndOnScreenInEachLanguage) {
  for (const Size& size : kSizes) {
    SCOPED_TRACE(size.name);
    Interface ui(size);
    ASSERT_TRUE(ui.harness.IsReady());
    EXPECT_EQ(ui.splash->_versionText->text, std::string("v") + PB_VERSION);
    for (LanguageFiles lang : {english, russian, vietnamese}) {
      ui.SetLanguage(lang);
      // The splash is already showing when the language changes, so its texts are reloaded by
      // hand. The other screens are opened after the change.
      ui.splash->LoadLocalizationJson();
      ui.Shot("splash");
      GameManager::view->LoadView(LANDING);
      ui.harness.Frames(18);  // the page slides in once more when it first shows
      ui.CheckTargets(ui.landing->gameObject(), "landing");
      EXPECT_EQ(ui.landing->AppButtons().size(), 4u);
      ui.Shot("landing");
      for (AView* popup : std::vector<AView*>{ui.welcome, ui.language, ui.quit, ui.rate, ui.settingsView}) {
        ui.OpenPopUp(popup);
        ui.CheckTargets(popup->gameObject(), popup->gameObject()->Name());
        ui.Shot(popup->gameObject()->Name());
        // Each pop-up is closed before the next opens, so buttons are measured on one pop-up at a
        // time.
        GameManager::view->RemovePopUpView(false);
      }
      ui.OpenGate([] {});
      ui.CheckTargets(GameManager::Instance->grownUpPanel, "gate");
      ui.Shot("gate");
      ui.gate->CloseButtonClick();
      // Goes back to the splash so that each language starts from the same screen, then gives it
      // 0.9 s.
      GameManager::view->LoadView(SPLASH);
      ui.harness.Frames(9);
    }
  }
}

// Checks the pad twice: first that keys type their own digits, then that a known question is
// solved by tapping it in.
TEST(FamilyLayoutsTest, TheNumberPadTypesItsOwnDigitsAndTheRightAnswerOpens) {
  Interface ui(kSizes[1]);
  ui.SetLanguage(english);
  int opened = 0;
  ui.OpenGate([&] { ++opened; });
  engine::GameObject* card = GameManager::Instance->grownUpPanel->Find("Card");
  ASSERT_NE(card, nullptr);
  // Every key, once: the input shows the digits in the order tapped.
  std::string typed;
  for (int digit : {7, 0, 3}) {
    ui.Tap(card->Find("Digit" + std::to_string(digit)));
    typed += std::to_string(digit);
  }
  EXPECT_EQ(ui.gate->inputText->text, typed);
  ui.harness.Frames(6);                // the shake of a wrong answer is over, or the gate opened
  // Overwriting the question makes the outcome certain. The count and the flag go back to their
  // starting values with it, since the three digits typed above have already changed the gate's
  // state.
  ui.gate->selectedIndex = {9, 9, 1};  // a question with a repeated digit
  ui.gate->count = 0;
  ui.gate->isRight = true;
  GameManager::Instance->grownUpPanel->SetActive(true);
  // The first three digits were typed without looking at the question, so they could have matched
  // it. Only an opening from here on counts.
  opened = 0;
  // The repeated 9 needs the same key to take two taps in a row.
  for (int digit : {9, 9, 1}) ui.Tap(card->Find("Digit" + std::to_string(digit)));
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(GameManager::Instance->grownUpPanel->ActiveSelf());
}

TEST(FamilyLayoutsTest, AgeBoxesAndLanguagesAnswerTaps) {
  Interface ui(kSizes[0]);
  ui.SetLanguage(english);
  GameManager::view->LoadView(LANDING);
  ui.harness.Frames(18);
  ui.Tap(ui.landing->AppButtons()[2]->gameObject());
  EXPECT_TRUE(GameManager::Instance->grownUpPanel->ActiveSelf()) << "an app icon asks a grown-up first";
  EXPECT_THAT(ui.device.openedLinks, ::testing::IsEmpty());
  // The gate lies above every screen, so it has to go before the welcome pop-up can be tapped.
  ui.gate->CloseButtonClick();

  ui.OpenPopUp(ui.welcome);
  // The box at index 1 must store 1 as the age group and take the ticked sprite.
  ui.Tap(ui.welcome->_ageButtons[1].button->gameObject());
  EXPECT_EQ(GameManager::data->gameData.age_group, 1);
  EXPECT_EQ(ui.welcome->_ageButtons[1].image->sprite, ui.welcome->_checkBoxOn);
  ui.Tap(ui.welcome->_privacyPolicyButton->gameObject());
  // The expected address is read from the settings, so the test holds no copy of it to keep up to
  // date.
  EXPECT_THAT(ui.device.openedLinks, ::testing::ElementsAre(app::Settings::Load().GetString("privacyPolicyUrl")));
  ui.Tap(ui.welcome->_playButton->gameObject());
  EXPECT_FALSE(ui.welcome->gameObject()->ActiveSelf());

  ui.OpenPopUp(ui.language);
  // The list is indexed by the language's enum value, so its buttons must stand in the order of
  // LanguageFiles.
  ui.Tap(ui.language->_languageButtons[russian].button->gameObject());
  EXPECT_EQ(GameManager::data->gameData.language, russian);
  EXPECT_EQ(ui.language->_languageButtons[russian].bgImage->color, ui.language->_selectedColor);
  ui.Tap(ui.language->_selectButton->gameObject());
  EXPECT_FALSE(ui.language->gameObject()->ActiveSelf());
}

}  // namespace

namespace {

// Two boxes are apart when one ends before the other begins on at least one axis. Touching counts
// as apart: a box ending at x = 100 and another starting there pass.
bool Apart(engine::GameObject* a, engine::GameObject* b) {
  auto p = a->Rect().WorldCorners(), q = b->Rect().WorldCorners();
  return p[2].x <= q[0].x || q[2].x <= p[0].x || p[2].y <= q[0].y || q[2].y <= p[0].y;
}

// Shared edges count as inside, so a part may reach right up to the border of its card.
bool Inside(engine::GameObject* inner, engine::GameObject* outer) {
  auto p = inner->Rect().WorldCorners(), q = outer->Rect().WorldCorners();
  return p[0].x >= q[0].x && p[0].y >= q[0].y && p[2].x <= q[2].x && p[2].y <= q[2].y;
}

// The quit question reads as a way out, not a present: the door picture, the question in the
// player's language within its card, a tick and a cross beside it.
TEST(FamilyLayoutsTest, TheQuitQuestionShowsAnExitAndAsksInEveryLanguage) {
  // Pairs the narrow shape with a very wide one, the two ends between which the card has to hold
  // its parts.
  const Size sizes[] = {{1440, 1080, "4x3"}, {2520, 1080, "21x9"}};
  for (const Size& size : sizes) {
    SCOPED_TRACE(size.name);
    Interface ui(size);
    for (LanguageFiles lang : {english, russian, vietnamese}) {
      SCOPED_TRACE(GetLanguageName(lang));
      ui.SetLanguage(lang);
      ui.OpenPopUp(ui.quit);
      engine::GameObject* card = ui.quit->gameObject()->Find("Card");
      ASSERT_NE(card, nullptr);
      engine::GameObject* exit = card->Find("Exit");
      ASSERT_NE(exit, nullptr);
      EXPECT_EQ(exit->GetComponent<engine::Image>()->sprite, ui.kit.Sprite("exit_door"));
      ASSERT_EQ(ui.quit->_labels.size(), 1u);
      engine::Text* question = ui.quit->_labels[0].text;
      EXPECT_EQ(question->text, GameManager::local->GetLocalizedValue("quit_question"));
      // A key without a text would make both sides of the check above the same fallback. Comparing
      // with a key known to be absent shows that the question has a real translation.
      EXPECT_NE(question->text, GameManager::local->GetLocalizedValue("no such key"));
      // The size the text asks for must fit its box in both directions. A longer translation fails
      // here, even though its box still lies inside the card.
      EXPECT_LE(question->PreferredSize().x, question->rectTransform().Size().x);
      EXPECT_LE(question->PreferredSize().y, question->rectTransform().Size().y);
      for (engine::GameObject* part :
           {exit, question->gameObject(), ui.quit->_yesButton->gameObject(), ui.quit->_noButton->gameObject()})
        EXPECT_TRUE(Inside(part, card)) << part->Name();
      // The question is checked against the picture and against both buttons, as it is the part
      // whose length changes with the language.
      EXPECT_TRUE(Apart(exit, question->gameObject()));
      EXPECT_TRUE(Apart(question->gameObject(), ui.quit->_yesButton->gameObject()));
      EXPECT_TRUE(Apart(question->gameObject(), ui.quit->_noButton->gameObject()));
      ui.CheckTargets(ui.quit->gameObject(), "quit");
      ui.Shot("quit");
      // Closing here makes the next round open the pop-up anew, with the next language's texts
      // already loaded.
      GameManager::view->RemovePopUpView(false);
    }
  }
}

}  // namespace
