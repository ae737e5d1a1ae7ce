// The settings pop-up: switches, the age and size rows that share one field, labels and links.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/silent_wav.h"
#include "views/SettingsView.h"
#include "views/screen_fixture.h"

namespace {

using ::testing::ElementsAre;

// Tests the settings pop-up by invoking its buttons' events and reading the result from the save
// data, the music player, the scripted device and the sprites the widgets show. SetUp wires the
// view's fields by hand and gives each on and off state its own sprite, so the sprite on a widget
// reveals its state. The age and size rows both follow the one age_group value, so a tap in either
// row must redraw the other. Tests set up language, age or music before calling Open, then click
// and compare.
std::shared_ptr<engine::Sprite> NewSprite() { return engine::Sprite::Create(engine::Texture::Create(2, 2)); }

class SettingsViewTest : public testscreens::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    Start({{MODE, FULL, "Mode"}}, [this](engine::GameObject& canvas, std::vector<AView*>& screens) {
      engine::GameObject* o = canvas.CreateChild("Settings");
      view = o->AddComponent<SettingsView>();
      view->_closeButton = AddButton(*o, "Close");
      view->_musicButton = AddButton(*o, "Music");
      view->_soundButton = AddButton(*o, "Sound");
      // AddButton puts an Image on the same object as the Button, so the switch's picture is
      // fetched from there.
      view->_music = view->_musicButton->gameObject()->GetComponent<engine::Image>();
      view->_sound = view->_soundButton->gameObject()->GetComponent<engine::Image>();
      view->_toggleOn = toggleOn;
      view->_toggleOff = toggleOff;
      view->_checkBoxOn = boxOn;
      view->_checkBoxOff = boxOff;
      view->_selectedDifficulty = sizeOn;
      view->_notSelecetedDifficulty = sizeOff;
      // The order matters: the position in this list is the age_group value, so Age2 is the box
      // lit for 2. The pairs here are image then button; the size pairs below are button then
      // image.
      for (const char* name : {"Age0", "Age1", "Age2"}) {
        engine::Button* b = AddButton(*o, name);
        view->_ageButtons.push_back({b->gameObject()->GetComponent<engine::Image>(), b});
      }
      // Two sizes cover three age groups: Small is lit for 0, Large for both 1 and 2.
      for (const char* name : {"Small", "Large"}) {
        engine::Button* b = AddButton(*o, name);
        view->_difficultyButtons.push_back({b, b->gameObject()->GetComponent<engine::Image>()});
      }
      view->_rateUsButton = AddButton(*o, "Rate");
      view->_shateButton = AddButton(*o, "Share");
      view->_moreAppsButton = AddButton(*o, "More");
      view->_facebookShareButton = AddButton(*o, "Video");
      view->_privacyPolicy = AddButton(*o, "Privacy");
      view->_termsOfUse = AddButton(*o, "Terms");
      // Looping over the addresses of the view's fields lets one statement create all seven
      // labels. They can share a name because the tests reach them through these fields.
      for (engine::Text** text : {&view->_musicText, &view->_soundText, &view->_ageText, &view->_sizeText,
                                  &view->_settingText, &view->_privacyText, &view->_termsText})
        *text = AddText(*o, "Label");
      // The addresses all differ, so the link test can tell which one a button used. The website
      // is only a base, to which the view adds the path and section of the legal pages.
      view->storePageURL = "https://store.example/app";
      view->moreAppsURL = "https://store.example/maker";
      view->videoChannelURL = "https://video.example/maker";
      view->websiteURL = "https://maker.example";
      view->appTitle = "Puzzle Box";
      screens.push_back(view);
    });
    // Set after Start, which creates the audio manager. The single silent clip sits at index 0,
    // the one the music test plays.
    GameManager::aud->bgMusic = {engine::AudioClip::FromMemory(testaudio::SilentWav(5.0), "music")};
    GameManager::local->LoadLocalizedText("english.json");
    OpenFull(MODE);
  }
  // Drops whatever opening the pop-up logged, so that the journal read after closing it shows only
  // the return to Mode.
  void Open() {
    GameManager::view->LoadView(SETTINGS);
    TakeJournal();
  }
  // Lists the raw sprite pointers in row order, so one comparison checks the whole row: the right
  // box is on and the others are off.
  std::vector<engine::Sprite*> Ages() const {
    std::vector<engine::Sprite*> s;
    for (auto& a : view->_ageButtons) s.push_back(a.image->sprite.get());
    return s;
  }
  std::vector<engine::Sprite*> Sizes() const {
    std::vector<engine::Sprite*> s;
    for (auto& d : view->_difficultyButtons) s.push_back(d.image->sprite.get());
    return s;
  }
  // Asks the audio source itself, not the saved switch, so a tap that changed only the setting
  // would be noticed.
  bool MusicPlaying() const { return GameManager::aud->asForBackground->IsPlaying(); }

  SettingsView* view = nullptr;
  // The sprites are created alike, so only their identity tells them apart; the tests compare
  // pointers, not pixels.
  std::shared_ptr<engine::Sprite> toggleOn = NewSprite(), toggleOff = NewSprite(), boxOn = NewSprite(),
                                  boxOff = NewSprite(), sizeOn = NewSprite(), sizeOff = NewSprite();
};

TEST_F(SettingsViewTest, MusicOffStopsTheMusicAtOnceAndStaysOffWhenReopened) {
  GameManager::aud->PlayBackgroundMusic(0, true);
  ASSERT_TRUE(MusicPlaying());
  Open();
  EXPECT_EQ(view->_music->sprite, toggleOn);
  EXPECT_EQ(view->_sound->sprite, toggleOn);

  view->_musicButton->onClick.Invoke();
  EXPECT_FALSE(Data().music_state);
  EXPECT_FALSE(MusicPlaying());
  EXPECT_EQ(view->_music->sprite, toggleOff);

  view->_closeButton->onClick.Invoke();
  EXPECT_THAT(TakeJournal(), ElementsAre("Mode.Load", "Mode.Ready"));
  // Reopening must show the saved choice again and must not restart the music.
  Open();
  EXPECT_EQ(view->_music->sprite, toggleOff);
  EXPECT_FALSE(MusicPlaying());

  // The test does not call PlayBackgroundMusic again, so the music heard here was started by the
  // switch.
  view->_musicButton->onClick.Invoke();
  EXPECT_TRUE(MusicPlaying()) << "switched back on, the menu music starts again";
  view->_soundButton->onClick.Invoke();
  EXPECT_FALSE(Data().sound_state);
  EXPECT_EQ(view->_sound->sprite, toggleOff);
}

TEST_F(SettingsViewTest, AgeAndSizeRowsShareTheFieldAndAgreeAfterEveryTap) {
  // Set before opening, so the first drawing of the rows is tested too: 2 lights the third age box
  // and Large.
  Data().age_group = 2;
  Open();
  EXPECT_THAT(Ages(), ElementsAre(boxOff.get(), boxOff.get(), boxOn.get()));
  EXPECT_THAT(Sizes(), ElementsAre(sizeOff.get(), sizeOn.get()));

  // Small writes 0, so the age row moves from its third box to its first although no age button
  // was tapped.
  view->_difficultyButtons[0].button->onClick.Invoke();
  EXPECT_EQ(Data().age_group, 0);
  EXPECT_THAT(Sizes(), ElementsAre(sizeOn.get(), sizeOff.get()));
  EXPECT_THAT(Ages(), ElementsAre(boxOn.get(), boxOff.get(), boxOff.get()));

  // Age group 1 already counts as Large, so the size row flips back; only 0 gives Small, as the
  // next tap shows.
  view->_ageButtons[1].button->onClick.Invoke();
  EXPECT_EQ(Data().age_group, 1);
  EXPECT_THAT(Ages(), ElementsAre(boxOff.get(), boxOn.get(), boxOff.get()));
  EXPECT_THAT(Sizes(), ElementsAre(sizeOff.get(), sizeOn.get()));

  view->_ageButtons[0].button->onClick.Invoke();
  EXPECT_THAT(Sizes(), ElementsAre(sizeOn.get(), sizeOff.get()));

  view->_closeButton->onClick.Invoke();
  Open();
  EXPECT_THAT(Ages(), ElementsAre(boxOn.get(), boxOff.get(), boxOff.get()));
  EXPECT_THAT(Sizes(), ElementsAre(sizeOn.get(), sizeOff.get()));
}

TEST_F(SettingsViewTest, LabelsAreInTheLanguageWithItsFont) {
  Data().language = russian;
  GameManager::local->LoadLocalizedText("russian.json");
  Open();
  // The view adds the dash to the age and size labels itself; the table holds the bare word, and
  // the title below is shown without a dash.
  EXPECT_EQ(view->_ageText->text, GameManager::local->GetLocalizedValue("age") + " - ");
  EXPECT_EQ(view->_sizeText->text, GameManager::local->GetLocalizedValue("size") + " - ");
  EXPECT_EQ(view->_settingText->text, GameManager::local->GetLocalizedValue("settings"));
  for (engine::Text* t : {view->_musicText, view->_soundText, view->_ageText, view->_sizeText, view->_settingText,
                          view->_privacyText, view->_termsText}) {
    EXPECT_FALSE(t->text.empty());
    EXPECT_EQ(t->font, cyrillic);
  }
}

TEST_F(SettingsViewTest, EveryLinkOpensItsPageAndShareUsesTheStorePage) {
  Open();
  // The order of the taps is the order expected in openedLinks. Share comes last and is recorded
  // in a separate list, so six taps give five links.
  for (engine::Button* b : {view->_rateUsButton, view->_moreAppsButton, view->_facebookShareButton,
                            view->_privacyPolicy, view->_termsOfUse, view->_shateButton})
    b->onClick.Invoke();
  // Both legal buttons lead to the same page and differ only in the section after the hash sign.
  EXPECT_THAT(device.openedLinks,
              ElementsAre("https://store.example/app", "https://store.example/maker", "https://video.example/maker",
                          "https://maker.example/privacy-policy#privacy-policy",
                          "https://maker.example/privacy-policy#terms-of-use"));
  // A share is recorded as one string with bars between its parts: title, text, then the store
  // address that the rate button also opens.
  EXPECT_THAT(device.shared,
              ElementsAre(std::string("Puzzle Box|") + SettingsView::kShareText + "|https://store.example/app"));
  EXPECT_EQ(GameManager::view->CurrentView(), view) << "links leave the pop-up open";
}

}  // namespace
