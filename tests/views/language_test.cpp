// The language pop-up: a tap loads the language at once and marks only its button; select
// closes it and the screen below reloads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "views/LanguageView.h"
#include "views/screen_fixture.h"

namespace {

using ::testing::ElementsAre;

// Runs the real pop-up over a recorded "Mode" screen. `view` is null until the builder passed to
// Start has run.
class LanguageTest : public testscreens::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    Start({{MODE, FULL, "Mode"}}, [this](engine::GameObject& canvas, std::vector<AView*>& screens) {
      engine::GameObject* object = canvas.CreateChild("Language");
      view = object->AddComponent<LanguageView>();
      view->_selectButton = AddButton(*object, "Select");
      view->_selectedColor = kChosen;
      view->_notSelectedColor = kOther;
      view->_selectedRadioSprite = radioOn;
      view->_notSelectedRadioSprite = radioOff;
      // Buttons are added in language order, so the index in _languageButtons is the language's
      // value; the tests rely on it when they index by `russian` or `vietnamese`.
      for (int j = 0; j < LanguageCount; ++j) {
        engine::Button* button = AddButton(*object, std::string(GetLanguageName(j)));
        view->_languageButtons.push_back({button, button->gameObject()->GetComponent<engine::Image>(),
                                          button->gameObject()->CreateChild("Radio")->AddComponent<engine::Image>()});
      }
      view->_labels = {{AddText(*object, "Title"), "yes"}};
      screens.push_back(view);
    });
    GameManager::local->LoadLocalizedText("english.json");
    // The pop-up needs a screen below it, whose reload the tests can then read from the journal.
    OpenFull(MODE);
  }
  // The languages shown as chosen, by tint and by radio mark.
  std::vector<int> Marked() const {
    // Also checks that a button is in one of two complete states, tint and radio mark both chosen
    // or both not; a half-updated button fails here even when the returned list is right.
    std::vector<int> marked;
    for (int j = 0; j < LanguageCount; ++j) {
      const LanguageView::LanguageButtons& entry = view->_languageButtons[static_cast<std::size_t>(j)];
      bool tinted = entry.bgImage->color == kChosen, radio = entry.radio->sprite == radioOn;
      EXPECT_EQ(tinted, radio) << "language " << j;
      EXPECT_TRUE(tinted || entry.bgImage->color == kOther);
      EXPECT_TRUE(radio || entry.radio->sprite == radioOff);
      if (tinted) marked.push_back(j);
    }
    return marked;
  }

  static constexpr engine::Color kChosen{1.0f, 0.8f, 0.2f, 1.0f};
  static constexpr engine::Color kOther{0.9f, 0.9f, 0.9f, 1.0f};
  LanguageView* view = nullptr;
  // Two separate sprites, told apart by pointer.
  std::shared_ptr<engine::Sprite> radioOn = engine::Sprite::Create(engine::Texture::Create(2, 2));
  std::shared_ptr<engine::Sprite> radioOff = engine::Sprite::Create(engine::Texture::Create(2, 2));
};

TEST_F(LanguageTest, OpeningMarksTheSavedLanguage) {
  // Set before the pop-up opens, since it is the opening that reads it.
  Data().language = vietnamese;
  GameManager::view->LoadView(LANGUAGE);
  EXPECT_THAT(Marked(), ElementsAre(vietnamese));
}

TEST_F(LanguageTest, PickingRussianLoadsItAtOnceAndSelectReloadsTheMenu) {
  GameManager::view->LoadView(LANGUAGE);
  EXPECT_THAT(Marked(), ElementsAre(english));
  EXPECT_EQ(view->_labels[0].text->text, "Yes");
  // Drops the entries so far, so the later checks see just what the picks and the select button
  // cause.
  TakeJournal();

  view->_languageButtons[russian].button->onClick.Invoke();
  EXPECT_EQ(Data().language, russian);
  EXPECT_EQ(GameManager::local->GetLocalizedValue("grown_up"), "Для взрослых");
  EXPECT_THAT(Marked(), ElementsAre(russian));
  EXPECT_EQ(view->_labels[0].text->font, cyrillic) << "the pop-up's own labels follow at once";
  EXPECT_THAT(TakeJournal(), ::testing::IsEmpty()) << "the pop-up stays open";

  // A second pick clears the first mark and brings the Latin font back, so the change works in
  // both directions.
  view->_languageButtons[vietnamese].button->onClick.Invoke();
  EXPECT_THAT(Marked(), ElementsAre(vietnamese));
  EXPECT_EQ(view->_labels[0].text->font, latin);

  view->_selectButton->onClick.Invoke();
  // Closing reloads the screen below in full, with Load and then Ready.
  EXPECT_THAT(TakeJournal(), ElementsAre("Mode.Load", "Mode.Ready"));
  // Select keeps the last pick, not the first.
  EXPECT_EQ(Data().language, vietnamese);
  EXPECT_EQ(GameManager::local->GetLocalizedValue("yes"), "Có");
}

}  // namespace
