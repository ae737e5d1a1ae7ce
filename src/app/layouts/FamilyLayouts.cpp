/*
 * Builds the grown-up gate, the splash, welcome, language, quit, rate and settings screens and the
 * landing page. Each builder stretches a root over the canvas, adds the view component, and stores
 * in it the setting values, state sprites and widget pointers it needs. Only the gate attaches tap
 * handlers here; the other builders just store their buttons. Several views find their choices by
 * position in a list, so the order in which the loops add buttons matters. The splash and the
 * landing page have no card and end by fitting their root into the safe area.
 */
#include "app/layouts/FamilyLayouts.h"

#include "app/layouts/Palette.h"

#include <algorithm>
#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Settings.h"
#include "app/layouts/Fitting.h"
#include "engine/io/Files.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FitInside.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "family/GrownUpPopup.h"
#include "family/LandingPageView.h"
#include "views/LanguageView.h"
#include "views/QuitView.h"
#include "views/RateView.h"
#include "views/SettingsView.h"
#include "views/SplashView.h"
#include "views/WelcomeView.h"

namespace app {
namespace {

// A screen's root object, stretched over the canvas.
engine::GameObject* ScreenRoot(engine::GameObject& canvas, const std::string& name) {
  return UiKit::Stretch(canvas, name);
}

// Returns the empty title label for the caller to store or pair with a text key. `top` is the
// height of the ribbon's centre: 435 on a card 880 high, whose edge is at 440, leaves about half
// the ribbon standing out above the card.
engine::Text* Ribbon(engine::GameObject& card, UiKit& kit, float top) {
  engine::Image* ribbon = kit.Picture(card, "Ribbon", "ribbon", {0.0f, top}, {760.0f, 190.0f});
  ribbon->preserveAspect = false;
  return kit.TagLabel(*ribbon->gameObject(), "Title", {0.0f, 12.0f}, {640.0f, 110.0f}, 56);
}

// A wide button with a text label; returns the button, its label as `label`.
engine::Button* WideButton(engine::GameObject& parent, UiKit& kit, const std::string& name, const std::string& sprite,
                           glm::vec2 position, float width, engine::Text** label) {
  return kit.LabelledButton(parent, name, sprite, position, {width, 150.0f}, 60.0f, 120.0f, 50, label);
}

}  // namespace

// The component sits on the gate and all that is seen on a child panel. Hiding the panel therefore
// leaves the component's own object active; on the panel it would be switched off together with
// its contents.
GrownUpPopup* BuildGrownUpGate(engine::GameObject& canvas, UiKit& kit) {
  engine::GameObject* gate = UiKit::Stretch(canvas, "GrownUp");
  engine::GameObject* panel = UiKit::Stretch(*gate, "Panel");
  auto* popup = gate->AddComponent<GrownUpPopup>();

  engine::GameObject* card = kit.PopupCard(*panel, {1320.0f, 880.0f}, "panel_blue");
  popup->_grownUpText = Ribbon(*card, kit, 435.0f);
  popup->_pleaseEnterText = kit.Label(*card, "Instruction", {0.0f, 290.0f}, {1100.0f, 80.0f}, 48, kInk);

  // The asked numbers in words, on light cards, left to right.
  for (int p = 0; p < 3; ++p) {
    // p = 0, 1, 2 gives x = −400, 0, 400, and the labels enter `numbers` in that same order, so
    // index 0 is the leftmost word.
    glm::vec2 at{-400.0f + 400.0f * p, 180.0f};
    kit.SlicedPanel(*card, "WordCard", "panel_light", 50, at, {370.0f, 110.0f});
    popup->numbers.push_back(kit.Label(*card, "Word" + std::to_string(p + 1), at, {350.0f, 100.0f}, 50, kInk));
  }

  kit.SlicedPanel(*card, "InputCard", "panel_light", 50, {0.0f, 55.0f}, {440.0f, 110.0f});
  // A sibling of its card, not a child: it is made second to be drawn over the card, and moving
  // one means moving the other.
  popup->inputText = kit.Label(*card, "Input", {0.0f, 55.0f}, {420.0f, 100.0f}, 64, kInk);

  // The number pad: 1..5 above 6..9, 0, in round buttons of 170 units, 220 apart.
  const std::array<int, 10> pad = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
  for (std::size_t k = 0; k < pad.size(); ++k) {
    const int digit = pad[k];
    // k is the place on the pad, not the digit. Digit 7 has k = 6, so it stands at x = −440 + 220
    // × 1 = −220 in the lower row; digit 0 comes last, at x = 440.
    glm::vec2 at{-440.0f + 220.0f * static_cast<float>(k % 5), k < 5 ? -105.0f : -300.0f};
    // Odd places are orange and even ones blue. A row has five keys, so the key above or below
    // differs in colour as well.
    engine::Button* key = kit.SpriteButton(*card, "Digit" + std::to_string(digit),
                                           k % 2 ? "btn_round_orange" : "btn_round_blue", at, {170.0f, 170.0f});
    engine::Text* label = kit.TagLabel(*key->gameObject(), "Label", {0.0f, 4.0f}, {150.0f, 150.0f}, 80);
    label->text = std::to_string(digit);
    // The digit is copied, since the loop variable is gone when the tap comes. The popup is kept
    // as a bare pointer; it and the key both live under the gate.
    key->onClick.AddListener([popup, digit] { popup->OnNumberButtonClick(digit); });
  }

  engine::Button* close = kit.SpriteButton(*card, "Close", "btn_close", {600.0f, 380.0f}, {150.0f, 150.0f});
  close->onClick.AddListener([popup] { popup->CloseButtonClick(); });
  // Only the panel is hidden, never the gate, for the reason given at the top of this builder.
  panel->SetActive(false);
  return popup;
}

// The background is made first so that the box, the title and the version are drawn over it.
SplashView* BuildSplash(engine::GameObject& canvas, UiKit& kit, const Settings& settings) {
  engine::GameObject* root = ScreenRoot(canvas, "Splash");
  auto* background = UiKit::Stretch(*root, "Background")->AddComponent<engine::Image>();
  background->color = {0.42f, 0.72f, 0.98f, 1.0f};
  auto* view = root->AddComponent<SplashView>();
  kit.Picture(*root, "Box", "box_open", {0.0f, 90.0f}, {520.0f, 520.0f});
  engine::Text* title = kit.TagLabel(*root, "Title", {0.0f, -280.0f}, {1400.0f, 150.0f}, 110);
  // The second argument is the title used when the settings have none.
  title->text = settings.GetString("appTitle", "Puzzle Box");
  title->wrap = false;
  // The version sits in the lower right corner.
  engine::GameObject* version = root->CreateChild("Version");
  // Anchor and pivot are both the lower right corner, so the offset of −40, 30 is counted from
  // that corner and holds for any screen width. The anchors must be equal for sizeDelta to be the
  // plain size.
  version->Rect().anchorMin = version->Rect().anchorMax = {1.0f, 0.0f};
  version->Rect().pivot = {1.0f, 0.0f};
  version->Rect().anchoredPosition = {-40.0f, 30.0f};
  version->Rect().sizeDelta = {400.0f, 70.0f};
  view->_versionText = version->AddComponent<engine::Text>();
  // This label is made without the kit's label helpers, so it has to be given its font here.
  view->_versionText->font = kit.Font();
  view->_versionText->fontSize = 44;
  view->_versionText->alignment = engine::TextAnchor::LowerRight;
  UiKit::KeepInSafeArea(*root);
  return view;
}

WelcomeView* BuildWelcome(engine::GameObject& canvas, UiKit& kit, const Settings& settings) {
  engine::GameObject* root = ScreenRoot(canvas, "Welcome");
  auto* view = root->AddComponent<WelcomeView>();
  view->_privacyPolicyURL = settings.GetString("privacyPolicyUrl");
  view->_checkBoxOn = kit.Sprite("checkbox_on");
  view->_checkBoxOff = kit.Sprite("checkbox_off");

  engine::GameObject* card = kit.PopupCard(*root, {1300.0f, 900.0f}, "panel");
  // Each entry of _labels pairs a label with the key of its text; the label itself stays empty
  // here.
  view->_labels.push_back({Ribbon(*card, kit, 435.0f), "age"});

  // Age groups 3-4, 5-6, 7-8: one large button each, the box on the left of the numbers.
  const std::array<const char*, 3> ages = {"3-4", "5-6", "7-8"};
  for (std::size_t j = 0; j < ages.size(); ++j) {
    // The cells stand at x = −400, 0 and 400; at 360 units wide they are 40 apart.
    glm::vec2 at{-400.0f + 400.0f * static_cast<float>(j), 170.0f};
    engine::GameObject* cell =
        kit.SlicedPanel(*card, std::string("Age") + ages[j], "panel_light", 50, at, {360.0f, 220.0f});
    auto* button = cell->AddComponent<engine::Button>();
    // With no target graphic a press has nothing to tint, so the card keeps its colour and the box
    // alone shows the choice.
    button->targetGraphic = nullptr;
    engine::Image* box = kit.Picture(*cell, "Box", "checkbox_off", {-100.0f, 0.0f}, {110.0f, 110.0f});
    box->raycastTarget = false;
    engine::Text* label = kit.Label(*cell, "Label", {60.0f, 0.0f}, {200.0f, 110.0f}, 64, kInk);
    label->text = ages[j];
    // The position in this list is the age group, youngest first.
    view->_ageButtons.push_back({box, button});
  }

  // One variable serves both wide buttons. WideButton overwrites it, so a label must be stored
  // before the next call.
  engine::Text* label = nullptr;
  view->_playButton = WideButton(*card, kit, "Play", "btn_wide_green", {0.0f, -80.0f}, 480.0f, &label);
  view->_labels.push_back({label, "play"});
  view->_privacyPolicyButton = WideButton(*card, kit, "Privacy", "btn_wide_blue", {0.0f, -290.0f}, 760.0f, &label);
  // Changes what WideButton has just set up, so these two lines have to follow the call: smaller
  // letters on a single line.
  label->fontSize = 40;
  label->wrap = false;
  view->_labels.push_back({label, "privacy_policy"});
  return view;
}

// All ten cards are built as not selected, with the plain tint and the empty radio button; the
// view holds both looks so it can mark the current language.
LanguageView* BuildLanguage(engine::GameObject& canvas, UiKit& kit) {
  engine::GameObject* root = ScreenRoot(canvas, "Language");
  auto* view = root->AddComponent<LanguageView>();
  view->_selectedColor = {1.0f, 0.86f, 0.35f, 1.0f};
  // White leaves the white card as it is drawn, while the selected colour turns the same card
  // yellow.
  view->_notSelectedColor = {1.0f, 1.0f, 1.0f, 1.0f};
  view->_selectedRadioSprite = kit.Sprite("radio_on");
  view->_notSelectedRadioSprite = kit.Sprite("radio_off");

  engine::GameObject* card = kit.PopupCard(*root, {1400.0f, 960.0f}, "panel");
  // Each language by its own name, so a parent finds theirs in any language.
  const std::array<const char*, 10> names = {"English",  "Español", "Português",        "Deutsch",    "Italiano",
                                             "Français", "Русский", "Bahasa Indonesia", "Tiếng Việt", "Bahasa Melayu"};
  for (std::size_t j = 0; j < names.size(); ++j) {
    // The first five names go in the left column, the rest in the right, each counted from the
    // top. j = 7 gives x = 320 and y = 330 − 125 × 2 = 80. Cards 112 high leave 13 units between
    // rows.
    glm::vec2 at{j < 5 ? -320.0f : 320.0f, 330.0f - 125.0f * static_cast<float>(j % 5)};
    // One white rounded card per language, tinted by the selection.
    auto* bg = kit.Picture(*card, names[j], "", at, {600.0f, 112.0f});
    bg->sprite = kit.RoundedSprite(600, 112, 40);
    bg->preserveAspect = false;
    bg->color = view->_notSelectedColor;
    engine::GameObject* cell = bg->gameObject();
    auto* button = cell->AddComponent<engine::Button>();
    // The card is both the selection's tint and the graphic the button reacts with.
    button->targetGraphic = bg;
    engine::Image* radio = kit.Picture(*cell, "Radio", "radio_off", {-240.0f, 0.0f}, {90.0f, 90.0f});
    radio->raycastTarget = false;
    engine::Text* label = kit.Label(*cell, "Name", {50.0f, 0.0f}, {460.0f, 100.0f}, 46, kInk);
    label->text = names[j];
    label->alignment = engine::TextAnchor::MiddleLeft;
    // No language code is stored with the button: only its position tells which language it stands
    // for. Reordering `names` changes what each position means to the code that reads this list.
    view->_languageButtons.push_back({button, bg, radio});
  }
  view->_selectButton = kit.SpriteButton(*card, "Select", "btn_check", {0.0f, -355.0f}, {180.0f, 180.0f});
  return view;
}

QuitView* BuildQuit(engine::GameObject& canvas, UiKit& kit) {
  engine::GameObject* root = ScreenRoot(canvas, "Quit");
  auto* view = root->AddComponent<QuitView>();
  engine::GameObject* card = kit.PopupCard(*root, {1000.0f, 700.0f}, "panel");
  // A door to go out by, the question in words for the grown-up, a tick to leave, a cross to stay.
  kit.Picture(*card, "Exit", "exit_door", {0.0f, 175.0f}, {250.0f, 250.0f});
  // The text may take the space from 45 down to −89. The door above ends at 50 and the buttons
  // below begin at −120, so a taller label would run into the picture.
  view->_labels = {{kit.Label(*card, "Question", {0.0f, -22.0f}, {900.0f, 134.0f}, 52, kInk), "quit_question"}};
  view->_yesButton = kit.SpriteButton(*card, "Yes", "btn_check", {-200.0f, -210.0f}, {180.0f, 180.0f});
  view->_noButton = kit.SpriteButton(*card, "No", "btn_close", {200.0f, -210.0f}, {180.0f, 180.0f});
  return view;
}

// The stars and the heart are decoration only: their pointers are dropped, and the answer comes
// from the three wide buttons.
RateView* BuildRate(engine::GameObject& canvas, UiKit& kit, const Settings& settings) {
  engine::GameObject* root = ScreenRoot(canvas, "Rate");
  auto* view = root->AddComponent<RateView>();
  view->_storePageURL = settings.GetString("storePageUrl");
  engine::GameObject* card = kit.PopupCard(*root, {1400.0f, 820.0f}, "panel");
  // Smaller than the ribbon made by the shared helper, and it carries a heart in place of a title
  // label.
  engine::Image* ribbon = kit.Picture(*card, "Ribbon", "ribbon", {0.0f, 410.0f}, {560.0f, 150.0f});
  kit.Picture(*ribbon->gameObject(), "Heart", "symbol_heart", {0.0f, 8.0f}, {100.0f, 100.0f});
  view->_likeGameText = kit.Label(*card, "LikeGame", {0.0f, 250.0f}, {1250.0f, 100.0f}, 60, kInk);
  view->_pleaseRateText = kit.Label(*card, "PleaseRate", {0.0f, 150.0f}, {1200.0f, 90.0f}, 50, kInk);
  // The middle star, s = 2, falls on x = 0; the outer ones stand at ±300.
  for (int s = 0; s < 5; ++s)
    kit.Picture(*card, "Star", "symbol_star", {-300.0f + 150.0f * s, 30.0f}, {120.0f, 120.0f});
  // The address of the view's own field is passed, so the label is stored by the call itself; the
  // same goes for the next two buttons.
  view->_yesButton = WideButton(*card, kit, "Yes", "btn_wide_green", {0.0f, -135.0f}, 560.0f, &view->_yesText);
  // This and the next button share the lowest row: 480 units wide at ±300, they leave 120 between
  // them.
  view->_laterButton = WideButton(*card, kit, "Later", "btn_wide_blue", {-300.0f, -305.0f}, 480.0f, &view->_laterText);
  view->_neverButton = WideButton(*card, kit, "Never", "btn_wide_red", {300.0f, -305.0f}, 480.0f, &view->_neverText);
  return view;
}

// The row of apps is only prepared here: the view gets the list of apps, an icon template, the
// spacing and an empty parent, and no icon is made yet.
LandingPageView* BuildLandingPage(engine::GameObject& canvas, UiKit& kit, const Settings& settings) {
  engine::GameObject* root = ScreenRoot(canvas, "Landing");
  auto* background = UiKit::Stretch(*root, "Background")->AddComponent<engine::Image>();
  background->color = kSky;
  auto* view = root->AddComponent<LandingPageView>();

  engine::Text* title = kit.TagLabel(*root, "Title", {0.0f, 330.0f}, {1400.0f, 150.0f}, 110);
  title->text = settings.GetString("appTitle", "Puzzle Box");
  title->wrap = false;
  view->_playButton = kit.SpriteButton(*root, "Play", "btn_play", {0.0f, 40.0f}, {320.0f, 320.0f});

  // Close sits in the upper left corner.
  view->_closeButton = kit.SpriteButton(*root, "Close", "btn_close", {0.0f, 0.0f}, {150.0f, 150.0f});
  engine::RectTransform& close = view->_closeButton->gameObject()->Rect();
  // The button was placed around the centre; with its anchor moved to the upper left corner, the
  // offset counts from there. Its centre lies 120 units in and 120 down, so a button of 150 keeps
  // 45 units from both edges.
  close.anchorMin = close.anchorMax = {0.0f, 1.0f};
  close.anchoredPosition = {120.0f, -120.0f};

  // The row of the maker's other apps along the bottom, centred.
  const nlohmann::json list = nlohmann::json::parse(
      engine::Files::ReadText(engine::Files::AssetPath("catalogues/moreapps.json")).value_or(""), nullptr, false);
  // Parsing runs with exceptions turned off, so damaged JSON gives a discarded value, which is not
  // an object. The page is then built with no apps instead of failing.
  if (list.is_object() && list.contains("apps") && list["apps"].is_array()) {
    for (const nlohmann::json& app : list["apps"]) {
      // value() throws when called on anything but an object, so other entries are passed over
      // first.
      if (!app.is_object()) continue;
      std::string icon = app.value("icon", std::string());
      // The catalogue may give a path, while the kit is asked for a bare name: "sprites/chess.png"
      // loses its first 8 characters here and its last 4 on the next line, leaving "chess".
      if (icon.rfind("sprites/", 0) == 0) icon = icon.substr(8);
      // The length test keeps a name made of nothing but the extension from being cut down to an
      // empty one.
      if (icon.size() > 4 && icon.ends_with(".png")) icon.resize(icon.size() - 4);
      view->_moreGamesAndroid.gameAppData.push_back({kit.Sprite(icon), app.value("androidURL", std::string())});
    }
  }
  const float count = static_cast<float>(view->_moreGamesAndroid.gameAppData.size());
  // The same 250 is written into the widths of the card and the row below, so the three must
  // change together. Icons of 210 units then stand 40 apart.
  view->iconSpacing = 250.0f;
  // The card is never narrower than one icon's cell: three apps give 3 × 250 + 60 = 810 units, and
  // an empty list gives 310.
  kit.SlicedPanel(*root, "RowCard", "panel_light", 50, {0.0f, -340.0f},
                  {std::max(count, 1.0f) * 250.0f + 60.0f, 260.0f});
  // Uses the plain count, unlike the card: with no apps the row is 0 units wide.
  view->content = UiKit::Place(*root, "Row", {0.0f, -340.0f}, {count * 250.0f, 220.0f});
  // The template holds only what all icons share. The picture and the store address differ by app
  // and stay in gameAppData.
  view->moreAppButton = engine::Prefab("AppIcon", [](engine::GameObject& icon) {
    icon.Rect().sizeDelta = {210.0f, 210.0f};
    icon.AddComponent<engine::Image>()->preserveAspect = true;
    icon.AddComponent<engine::Button>();
  });
  // The title, the play button and the row of apps take the whole reference height: on shorter
  // screens (wide phones) they shrink together.
  UiKit::KeepInSafeArea(*root)->GetComponent<engine::FitInside>()->designHeight = 960.0f;
  return view;
}

// Switches, boxes and size buttons are built in one fixed look whatever the saved settings are;
// the view holds the sprites for both states and has to bring them up to date.
SettingsView* BuildSettings(engine::GameObject& canvas, UiKit& kit, const Settings& settings) {
  engine::GameObject* root = ScreenRoot(canvas, "Settings");
  auto* view = root->AddComponent<SettingsView>();
  view->storePageURL = settings.GetString("storePageUrl");
  view->moreAppsURL = settings.GetString("moreAppsUrl");
  view->videoChannelURL = settings.GetString("videoChannelUrl");
  // Slashes at the end are then removed, so a path that begins with one can be added without
  // doubling it. The test for an empty text comes first because back() may not be called on one.
  view->websiteURL = settings.GetString("websiteUrl");
  while (!view->websiteURL.empty() && view->websiteURL.back() == '/') view->websiteURL.pop_back();
  view->appTitle = settings.GetString("appTitle", "Puzzle Box");
  view->_toggleOn = kit.Sprite("toggle_on");
  view->_toggleOff = kit.Sprite("toggle_off");
  view->_checkBoxOn = kit.Sprite("checkbox_on");
  view->_checkBoxOff = kit.Sprite("checkbox_off");
  view->_selectedDifficulty = kit.Sprite("difficulty_selected");
  view->_notSelecetedDifficulty = kit.Sprite("difficulty_unselected");

  engine::GameObject* card = kit.PopupCard(*root, {1440.0f, 880.0f}, "panel_blue");
  view->_settingText = Ribbon(*card, kit, 435.0f);
  view->_closeButton = kit.SpriteButton(*card, "Close", "btn_close", {640.0f, 380.0f}, {150.0f, 150.0f});

  // Music and sound: a label and its switch each.
  view->_musicText = kit.Label(*card, "MusicLabel", {-450.0f, 255.0f}, {300.0f, 90.0f}, 50, kInk);
  view->_musicButton = kit.SpriteButton(*card, "Music", "toggle_on", {-200.0f, 255.0f}, {220.0f, 110.0f});
  // The image on the button's own object, kept so the on and off sprites can be swapped; _sound
  // below is the same.
  view->_music = view->_musicButton->gameObject()->GetComponent<engine::Image>();
  view->_soundText = kit.Label(*card, "SoundLabel", {200.0f, 255.0f}, {300.0f, 90.0f}, 50, kInk);
  view->_soundButton = kit.SpriteButton(*card, "Sound", "toggle_on", {450.0f, 255.0f}, {220.0f, 110.0f});
  view->_sound = view->_soundButton->gameObject()->GetComponent<engine::Image>();

  // Age: three boxes with their ages.
  view->_ageText = kit.Label(*card, "AgeLabel", {-500.0f, 115.0f}, {320.0f, 90.0f}, 48, kInk);
  const std::array<const char*, 3> ages = {"3-4", "5-6", "7-8"};
  for (std::size_t j = 0; j < ages.size(); ++j) {
    // Gives x = −180, 90 and 360. The size buttons below use the same start and step, so they line
    // up under the first two ages.
    glm::vec2 at{-180.0f + 270.0f * static_cast<float>(j), 115.0f};
    engine::GameObject* cell = UiKit::Place(*card, std::string("Age") + ages[j], at, {250.0f, 120.0f});
    // The cell needs an image to be hit by a tap, though this one is fully transparent and shows
    // nothing.
    auto* hit = cell->AddComponent<engine::Image>();
    hit->color = {1.0f, 1.0f, 1.0f, 0.0f};  // the whole cell takes the tap
    auto* button = cell->AddComponent<engine::Button>();
    // The button's graphic is the invisible image, so the colour change on a press is turned off.
    button->tintTransition = false;
    engine::Image* box = kit.Picture(*cell, "Box", "checkbox_off", {-65.0f, 0.0f}, {110.0f, 110.0f});
    box->raycastTarget = false;
    engine::Text* label = kit.Label(*cell, "Label", {60.0f, 0.0f}, {120.0f, 100.0f}, 52, kInk);
    label->text = ages[j];
    // Same order as in BuildWelcome, youngest first, so an index means the same age group on both
    // screens.
    view->_ageButtons.push_back({box, button});
  }

  // Size: small and large puzzles.
  view->_sizeText = kit.Label(*card, "SizeLabel", {-500.0f, -40.0f}, {320.0f, 90.0f}, 48, kInk);
  const std::array<const char*, 2> sizes = {"difficulty_3x3", "difficulty_6x6"};
  for (std::size_t j = 0; j < sizes.size(); ++j) {
    engine::Button* button = kit.SpriteButton(*card, std::string("Size") + std::to_string(j), "difficulty_unselected",
                                              {-180.0f + 270.0f * static_cast<float>(j), -40.0f}, {200.0f, 150.0f});
    // The picture covers the whole button, 200 × 150 units, so without this it would take every
    // tap meant for the button.
    kit.Picture(*button->gameObject(), "Pieces", sizes[j], {0.0f, 0.0f}, {200.0f, 150.0f})->raycastTarget = false;
    // Index 0 is the 3 × 3 size and index 1 the 6 × 6 one; the image is kept so its sprite can
    // show the choice.
    view->_difficultyButtons.push_back({button, button->gameObject()->GetComponent<engine::Image>()});
  }

  // The outward links.
  view->_rateUsButton = kit.SpriteButton(*card, "Rate", "btn_rate", {-520.0f, -205.0f}, {170.0f, 170.0f});
  view->_shateButton = kit.SpriteButton(*card, "Share", "btn_share", {-260.0f, -205.0f}, {170.0f, 170.0f});
  view->_moreAppsButton = kit.SpriteButton(*card, "MoreApps", "btn_more_apps", {0.0f, -205.0f}, {170.0f, 170.0f});
  // This field holds the button with the video picture, whatever its name suggests.
  view->_facebookShareButton = kit.SpriteButton(*card, "Video", "btn_video", {260.0f, -205.0f}, {170.0f, 170.0f});
  // The parents' corner: what the child made, kept on this device.
  view->_parentsCornerButton =
      kit.SpriteButton(*card, "ParentsCorner", "btn_corner", {520.0f, -205.0f}, {170.0f, 170.0f});
  view->_privacyPolicy =
      WideButton(*card, kit, "Privacy", "btn_wide_blue", {-340.0f, -355.0f}, 650.0f, &view->_privacyText);
  view->_termsOfUse = WideButton(*card, kit, "Terms", "btn_wide_purple", {340.0f, -355.0f}, 650.0f, &view->_termsText);
  // WideButton makes them 150 high. At 120 they reach from −295 to −415: under the round buttons,
  // which end at −290, and inside the card, which ends at −440.
  for (engine::GameObject* link : {view->_privacyPolicy->gameObject(), view->_termsOfUse->gameObject()})
    link->Rect().sizeDelta.y = 120.0f;
  // The labels get 620 of the button's 650 units and smaller letters, so that a long text has room
  // on its single line. This has to come after WideButton, which sets the first values.
  for (engine::Text* label : {view->_privacyText, view->_termsText}) {
    label->rectTransform().sizeDelta.x = 620.0f;
    label->fontSize = 33;
    label->wrap = false;
  }
  return view;
}

}  // namespace app
