#include "app/layouts/MenuLayouts.h"

#include "app/layouts/Palette.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "app/Settings.h"
#include "app/layouts/Fitting.h"
#include "core/EMode.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FitBandHeight.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "family/LongPressButton.h"
#include "family/PressLongBanner.h"
#include "progress/DailyRewardView.h"
#include "views/ModeView.h"

namespace app {
namespace {

struct ModeIcon {
  const char* sprite;  // data/sprites/mode_NAME.png; empty: no icon
  const char* key;     // language file key of the title
};

// By EMode value.
constexpr std::array<ModeIcon, kModeCount> kModeIcons = {{
    {"fantasy", "mode_fantasy"},
    {"underwater", "mode_underwater"},
    {"kids", "mode_kids"},
    {"animals", "mode_animals"},
    {"winter", "mode_winter"},
    {"coloring", "mode_coloring"},
    {"halloween", "mode_halloween"},
    {"vehicles", "mode_vehicles"},
    {"space", "mode_space"},
    {"cute", "mode_cute"},
    {"love", "mode_love"},
    {"", ""},
    {"", ""},
    {"dino", "mode_dino"},
    {"photos", "mode_photos"},
    {"daily", "mode_daily"},
    {"difference", "mode_spot"},
    {"", ""},
    {"builder", "mode_builder"},
    {"", ""},
    {"", ""},
}};

// The packs in the two rows, left to right, top row first.
constexpr std::array<EMode, 14> kGridOrder = {FANTASY,  UNDERWATER, KIDS, ANIMALS, WINTER,   COLORING,    HALLOWEEN,
                                              VEHICLES, SPACE,      CUTE, LOVE,    DINOLAND, DAILYREWARD, DIFFERENCE};
constexpr glm::vec2 kIconSize{190.0f, 214.0f};  // the icons' 320 × 360 shape
constexpr float kIconStep = 205.0f;

// The title of a mode tile, on the band along the icon's lower part, on one line.
engine::Text* TileTitle(engine::GameObject& tile, UiKit& kit, glm::vec2 size) {
  engine::Text* title = kit.TagLabel(tile, "Title", {0.0f, -0.33f * size.y}, {0.86f * size.x, 0.16f * size.y},
                                     static_cast<int>(size.y * 0.13f));
  title->wrap = false;
  return title;
}

ModeButton ModeEntry(engine::GameObject& parent, UiKit& kit, int mode, glm::vec2 at, glm::vec2 size) {
  const ModeIcon& icon = kModeIcons[static_cast<std::size_t>(mode)];
  const std::string name = icon.sprite;
  ModeButton entry;
  entry.modeType = mode;
  entry.localizationKeys = icon.key;
  if (!name.empty()) {
    entry.iconWithoutTitle = kit.Sprite("mode_" + name);
  }
  entry.button = kit.SpriteButton(parent, "Mode" + std::to_string(mode), name.empty() ? "" : "mode_" + name, at, size);
  entry.image = entry.button->gameObject()->GetComponent<engine::Image>();
  entry.titleText = TileTitle(*entry.button->gameObject(), kit, size);
  if (name.empty()) entry.button->gameObject()->SetActive(false);
  return entry;
}

}  // namespace

ModeView* BuildModeMenu(engine::GameObject& canvas, UiKit& kit, const Settings& settings) {
  engine::GameObject* root = UiKit::Stretch(canvas, "Mode");
  auto* background = UiKit::Stretch(*root, "Background")->AddComponent<engine::Image>();
  background->color = {0.55f, 0.80f, 0.98f, 1.0f};
  auto* view = root->AddComponent<ModeView>();
  view->_storePageURL = settings.GetString("storePageUrl");
  view->_moreAppsURL = settings.GetString("moreAppsUrl");

  // Mode entries: the grid, then the photo and builder entries behind their shortcuts. On a
  // canvas shorter than the reference (wide phones) the grid shrinks to the room between the
  // top bar and the bottom row.
  engine::GameObject* grid = UiKit::Stretch(*root, "Modes");
  auto* fit = grid->AddComponent<engine::FitBandHeight>();
  fit->designHeight = 2.0f * 197.0f;    // the lower row's reach below the centre, both ways
  fit->reservedHeight = 2.0f * 282.0f;  // the bottom row's reach above the bottom edge, both ways
  std::array<glm::vec2, kModeCount> at{};
  for (std::size_t k = 0; k < kGridOrder.size(); ++k)
    at[static_cast<std::size_t>(kGridOrder[k])] = {kIconStep * (static_cast<float>(k % 7) - 3.0f),
                                                   k < 7 ? 150.0f : -90.0f};
  for (int mode = 0; mode < kModeCount; ++mode) {
    const bool inGrid = std::find(kGridOrder.begin(), kGridOrder.end(), mode) != kGridOrder.end();
    ModeButton entry = ModeEntry(*grid, kit, mode, at[static_cast<std::size_t>(mode)], kIconSize);
    if (!inGrid) entry.button->gameObject()->SetActive(false);
    view->_modeButtons.push_back(entry);
  }

  // Top bar: language and settings on the left, coins in the middle, rate and more apps right.
  view->_languageButton = kit.SpriteButton(*root, "Language", "btn_language", {-620.0f, 420.0f}, {150.0f, 150.0f});
  view->_languageLongPress = view->_languageButton->gameObject()->AddComponent<LongPressButton>();
  view->_settingButton = kit.SpriteButton(*root, "Settings", "btn_settings", {-440.0f, 420.0f}, {150.0f, 150.0f});
  engine::GameObject* coins = kit.SlicedPanel(*root, "Coins", "panel_light", 50, {0.0f, 420.0f}, {330.0f, 120.0f});
  kit.Picture(*coins, "Coin", "coin", {-110.0f, 0.0f}, {96.0f, 96.0f});
  view->_coinText = kit.Label(*coins, "Count", {45.0f, 0.0f}, {200.0f, 100.0f}, 60, kInk);
  view->_rateUsButton = kit.SpriteButton(*root, "RateUs", "btn_rate", {440.0f, 420.0f}, {150.0f, 150.0f});
  view->_moreAppsButton = kit.SpriteButton(*root, "MoreApps", "btn_more_apps", {620.0f, 420.0f}, {150.0f, 150.0f});

  // The banner above the language button while it is held.
  engine::GameObject* banner =
      kit.SlicedPanel(*root, "PressLongBanner", "panel_light", 50, {-360.0f, 300.0f}, {760.0f, 90.0f});
  view->pressLongBanner = banner->AddComponent<PressLongBanner>();
  view->pressLongBanner->_bannerText = kit.Label(*banner, "Text", {0.0f, 0.0f}, {720.0f, 80.0f}, 36, kInk);
  banner->SetActive(false);
  for (engine::GameObject* top : {view->_languageButton->gameObject(), view->_settingButton->gameObject(), coins,
                                  view->_rateUsButton->gameObject(), view->_moreAppsButton->gameObject(), banner})
    HangFromTop(top);

  // Bottom row: the player's photos, the scene builder and the drawing game. The shortcuts
  // show the icons and titles of the photo and builder entries, so they follow the language.
  view->_uploadPhotoButton =
      kit.SpriteButton(*root, "UploadPhoto", "mode_photos", {-330.0f, -370.0f}, {200.0f, 225.0f});
  view->_puzzleImageButton = kit.SpriteButton(*root, "PuzzleImage", "mode_builder", {0.0f, -370.0f}, {200.0f, 225.0f});
  for (auto [mode, shortcut] :
       {std::pair{PHOTOS, view->_uploadPhotoButton}, std::pair{BUILDER, view->_puzzleImageButton}}) {
    ModeButton& entry = view->_modeButtons[static_cast<std::size_t>(mode)];
    entry.image = shortcut->gameObject()->GetComponent<engine::Image>();
    entry.titleText = TileTitle(*shortcut->gameObject(), kit, shortcut->gameObject()->Rect().sizeDelta);
  }
  view->_drawGameButton = kit.SpriteButton(*root, "DrawGame", "btn_draw", {330.0f, -370.0f}, {170.0f, 170.0f});
  for (engine::Button* bottom : {view->_uploadPhotoButton, view->_puzzleImageButton, view->_drawGameButton})
    StandOnBottom(bottom->gameObject());
  // There is no drawing game to link to: the pencil stays hidden (a big button that did
  // nothing), and the two shortcuts share the row about the middle.
  view->_drawGameButton->gameObject()->SetActive(false);
  view->_uploadPhotoButton->gameObject()->Rect().anchoredPosition.x = -165.0f;
  view->_puzzleImageButton->gameObject()->Rect().anchoredPosition.x = 165.0f;
  UiKit::KeepInSafeArea(*root);
  return view;
}

DailyRewardView* BuildDailyReward(engine::GameObject& canvas, UiKit& kit) {
  engine::GameObject* root = UiKit::Stretch(canvas, "DailyReward");
  auto* view = root->AddComponent<DailyRewardView>();
  kit.Dim(*root);
  engine::GameObject* card = kit.SlicedPanel(*root, "Card", "panel", 80, {0.0f, 0.0f}, {1100.0f, 860.0f});
  card->AddComponent<engine::FitBandHeight>()->designHeight = 940.0f;  // the card with its close cross
  UiKit::PopIn(*root, *card, true);  // the card's scale is fitted, so it rises into place
  engine::Image* ribbon = kit.Picture(*card, "Ribbon", "ribbon", {0.0f, 415.0f}, {560.0f, 150.0f});
  kit.Picture(*ribbon->gameObject(), "Coin", "coin", {0.0f, 8.0f}, {100.0f, 100.0f});
  // The day's picture, in a light frame.
  kit.SlicedPanel(*card, "Frame", "panel_light", 50, {0.0f, 60.0f}, {700.0f, 500.0f});
  engine::GameObject* icon = UiKit::Place(*card, "LevelIcon", {0.0f, 60.0f}, {660.0f, 460.0f});
  view->_levelIcon = icon->AddComponent<engine::RawImage>();
  view->_levelIcon->raycastTarget = false;
  view->_levelIcon->cropToFill = true;
  view->_playButton = kit.SpriteButton(*card, "Play", "btn_wide_green", {0.0f, -300.0f}, {480.0f, 150.0f});
  view->_playText = kit.TagLabel(*view->_playButton->gameObject(), "Label", {0.0f, 4.0f}, {420.0f, 120.0f}, 56);
  view->_closeButton = kit.SpriteButton(*card, "Close", "btn_close", {500.0f, 380.0f}, {150.0f, 150.0f});
  return view;
}

}  // namespace app
