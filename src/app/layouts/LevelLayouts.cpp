#include "app/layouts/LevelLayouts.h"

#include "app/layouts/Palette.h"

#include "app/layouts/Fitting.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CentredRow.h"
#include "engine/ui/CentredRowMember.h"
#include "engine/ui/FitBandHeight.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "progress/ModeCompletionData.h"
#include "views/DeleteView.h"
#include "views/LevelUI.h"
#include "views/LevelView.h"

namespace app {
namespace {

constexpr int kColumns = 5;
constexpr int kRows = 3;
constexpr int kPerPage = kColumns * kRows;
// Pages lie side by side this far apart, so even at the smallest fit of the middle band
// (below) the next page stays beside the widest screen.
constexpr float kPageWidth = 2600.0f;
// Everything shown fits 1440 reference units across, so a 4:3 tablet shows it all. The top bar
// hangs from the top edge and the difficulty row stands on the bottom edge; the band between
// them (thumbnails and wait panel) is 705 units tall by design and shrinks to fit a screen
// wider than 16:9, whose interface is less than 1080 units tall.
constexpr float kTopBand = 175.0f;
constexpr float kBottomBand = 200.0f;
constexpr float kMiddleBand = 705.0f;
constexpr glm::vec2 kCellSize{230.0f, 172.0f};
constexpr glm::vec2 kCellStep{250.0f, 190.0f};
constexpr float kArrowSize = 100.0f;
constexpr float kArrowGap = 18.0f;  // between the outer thumbnails and the arrows

// Difficulty images, by difficulty index.
constexpr std::array<const char*, 8> kDifficultySprites = {"difficulty_2x3", "difficulty_3x3", "difficulty_4x4",
                                                           "difficulty_5x5", "difficulty_6x6", "difficulty_7x7",
                                                           "difficulty_8x8", "difficulty_9x9"};

// Keeps a page arrow beside the thumbnails of a band that engine::FitBandHeight scales: at `reach`
// band units from the band's centre on `side` (-1 left, +1 right), at `height` band units up,
// but at its own full size, so it stays a large target on a short, wide screen.
class BesideBand : public engine::Behaviour {
 public:
  engine::RectTransform* band = nullptr;
  float reach = 0.0f, height = 0.0f, side = 1.0f;

 protected:
  void OnEnable() override { Place(); }
  void Update() override { Place(); }

 private:
  void Place() {
    if (!band) return;
    engine::RectTransform& rect = gameObject()->Rect();
    const float scale = band->localScale.x;
    rect.anchoredPosition = {band->anchoredPosition.x + side * (reach * scale + kArrowGap + rect.sizeDelta.x * 0.5f),
                             band->anchoredPosition.y + height * scale};
  }
};

LevelUI* LevelCell(engine::GameObject& pages, UiKit& kit, int k) {
  const int page = k / kPerPage, slot = k % kPerPage;
  const glm::vec2 at{page * kPageWidth + kCellStep.x * (static_cast<float>(slot % kColumns) - 2.0f),
                     kCellStep.y * (1.0f - static_cast<float>(slot / kColumns))};
  engine::Button* button = kit.SpriteButton(pages, "Level" + std::to_string(k), "level_frame", at, kCellSize);
  button->gameObject()->GetComponent<engine::Image>()->preserveAspect = false;
  auto* level = button->gameObject()->AddComponent<LevelUI>();
  level->_button = button;
  engine::GameObject* icon =
      UiKit::Place(*button->gameObject(), "Icon", {0.0f, 0.0f}, kCellSize - glm::vec2{28.0f, 28.0f});
  level->_icon = icon->AddComponent<engine::RawImage>();
  level->_icon->raycastTarget = false;
  level->_icon->cropToFill = true;  // pairs, photos and packs differ in shape from the cell
  level->_tick = kit.Picture(*button->gameObject(), "Tick", "tick", {85.0f, -55.0f}, {64.0f, 64.0f});
  level->_tick->raycastTarget = false;
  level->_tick->gameObject()->SetActive(false);
  level->_underWay = kit.Picture(*button->gameObject(), "UnderWay", "under_way", {-85.0f, 50.0f}, {64.0f, 64.0f});
  level->_underWay->raycastTarget = false;
  level->_underWay->gameObject()->SetActive(false);
  // The padlock is a corner badge, leaving the picture's subject in the middle to be seen; the
  // other corners hold the tick, the half-done badge and a photo's delete button.
  level->_lockIcon = kit.Picture(*button->gameObject(), "Lock", "lock", {-90.0f, -56.0f}, {76.0f, 76.0f});
  level->_lockIcon->raycastTarget = false;
  level->_lockIcon->gameObject()->SetActive(false);
  level->_deleteButton =
      kit.SpriteButton(*button->gameObject(), "Delete", "btn_delete", {95.0f, 60.0f}, {90.0f, 90.0f});
  kit.RefusalMark(*button->gameObject(), {0.0f, 0.0f}, 120.0f);  // a picture that cannot be read
  button->gameObject()->SetActive(false);
  return level;
}

}  // namespace

LevelView* BuildLevelGrid(engine::GameObject& canvas, UiKit& kit) {
  engine::GameObject* root = UiKit::Stretch(canvas, "Level");
  auto* background = UiKit::Stretch(*root, "Background")->AddComponent<engine::Image>();
  background->color = {0.62f, 0.86f, 0.80f, 1.0f};
  auto* view = root->AddComponent<LevelView>();

  // Top bar: back on the left, the coins in the middle, the photo or scene button on the right.
  view->_modeButton = kit.SpriteButton(*root, "Back", "btn_back", {-620.0f, 440.0f}, {150.0f, 150.0f});
  engine::GameObject* coins = kit.SlicedPanel(*root, "Coins", "panel_light", 50, {0.0f, 440.0f}, {330.0f, 120.0f});
  kit.Picture(*coins, "Coin", "coin", {-110.0f, 0.0f}, {96.0f, 96.0f});
  view->_coinText = kit.Label(*coins, "Count", {45.0f, 0.0f}, {200.0f, 100.0f}, 60, kInk);
  view->_cameraButton = kit.SpriteButton(*root, "Camera", "btn_camera", {620.0f, 440.0f}, {150.0f, 150.0f});
  view->_chooseSceneButton = kit.SpriteButton(*root, "ChooseScene", "btn_scene", {620.0f, 440.0f}, {150.0f, 150.0f});
  for (engine::GameObject* top : {view->_modeButton->gameObject(), coins, view->_cameraButton->gameObject(),
                                  view->_chooseSceneButton->gameObject()})
    HangFromTop(top);

  // The thumbnails, a page of kPerPage at a time; the level buttons are the only children of
  // their parent, so a button's position among them is its level.
  // The middle band's centre lies where the bands above and below leave it on every screen.
  const float middleY = (kBottomBand - kTopBand) * 0.5f;
  engine::GameObject* middle = UiKit::Place(*root, "Middle", {0.0f, middleY}, {1920.0f, kMiddleBand});
  auto* fit = middle->AddComponent<engine::FitBandHeight>();
  fit->designHeight = kMiddleBand;
  fit->reservedHeight = kTopBand + kBottomBand;
  engine::GameObject* window = UiKit::Place(*middle, "Window", {0.0f, 40.0f - middleY}, {kPageWidth, 740.0f});
  engine::GameObject* pages = UiKit::Place(*window, "Pages", {0.0f, 0.0f}, {kPageWidth, 740.0f});
  for (int k = 0; k < ModeCompletionData::kLevelCount; ++k) view->_levelButtons.push_back(LevelCell(*pages, kit, k));
  view->_pagesRect = &pages->Rect();
  view->levelsPerPage = kPerPage;
  view->levelsPerRow = kColumns;
  view->pageWidth = kPageWidth;
  // The page arrows stand beside the outer columns (never over a thumbnail) at their full
  // size; at 4:3 they still fit the screen's 1517 reference units across.
  const float outerEdge = kCellStep.x * 2.0f + kCellSize.x * 0.5f;
  for (int side : {-1, 1}) {
    engine::Button* arrow =
        kit.SpriteButton(*root, side < 0 ? "PageLeft" : "PageRight", side < 0 ? "btn_arrow_left" : "btn_arrow_right",
                         {0.0f, 0.0f}, {kArrowSize, kArrowSize});
    auto* beside = arrow->gameObject()->AddComponent<BesideBand>();
    beside->band = &middle->Rect();
    beside->reach = outerEdge;
    beside->height = 40.0f - middleY;
    beside->side = static_cast<float>(side);
    arrow->gameObject()->SetActive(false);
    (side < 0 ? view->_previousPageButton : view->_nextPageButton) = arrow;
  }

  // The wait panel over the thumbnails while a pack downloads.
  view->_waitPanel = kit.SlicedPanel(*middle, "Wait", "panel_light", 50, {0.0f, -290.0f - middleY}, {900.0f, 80.0f});
  view->_waitText = kit.Label(*view->_waitPanel, "Text", {0.0f, 0.0f}, {860.0f, 70.0f}, 40, kInk);
  view->_waitPanel->SetActive(false);

  // Bottom: the completion bar, then the difficulty row.
  engine::GameObject* bar =
      kit.SlicedPanel(*root, "Completion", "progress_background", 30, {0.0f, -362.0f}, {900.0f, 44.0f});
  engine::GameObject* fill = kit.SlicedPanel(*bar, "Fill", "progress_fill", 20, {0.0f, 0.0f}, {900.0f, 44.0f});
  engine::RectTransform& fillRect = fill->Rect();
  fillRect.anchorMin = {0.0f, 0.0f};
  fillRect.anchorMax = {1.0f, 1.0f};
  fillRect.sizeDelta = {0.0f, 0.0f};
  fillRect.anchoredPosition = {0.0f, 0.0f};
  StandOnBottom(bar);
  view->_completionSlider = bar->AddComponent<engine::Slider>();
  view->_completionSlider->fillRect = &fillRect;

  view->_selectedDifficulty = kit.Sprite("difficulty_selected");
  view->_notSelecetedDifficulty = kit.Sprite("difficulty_unselected");
  engine::GameObject* difficulties = UiKit::Place(*root, "Difficulties", {0.0f, -460.0f}, {1340.0f, 110.0f});
  StandOnBottom(difficulties);
  difficulties->AddComponent<engine::CentredRow>()->step = 170.0f;
  for (std::size_t k = 0; k < kDifficultySprites.size(); ++k) {
    engine::Button* button = kit.SpriteButton(*difficulties, "Difficulty" + std::to_string(k), "difficulty_unselected",
                                              {0.0f, 0.0f}, {150.0f, 110.0f});
    button->gameObject()->AddComponent<engine::CentredRowMember>();
    kit.Picture(*button->gameObject(), "Size", kDifficultySprites[k], {0.0f, 0.0f}, {120.0f, 90.0f})->raycastTarget =
        false;
    view->_difficultyButtons.push_back({button, button->gameObject()->GetComponent<engine::Image>()});
  }
  UiKit::KeepInSafeArea(*root);
  return view;
}

DeleteView* BuildDeleteConfirm(engine::GameObject& canvas, UiKit& kit) {
  engine::GameObject* root = UiKit::Stretch(canvas, "Delete");
  auto* view = root->AddComponent<DeleteView>();
  kit.Dim(*root);
  engine::GameObject* card = kit.SlicedPanel(*root, "Card", "panel", 80, {0.0f, 0.0f}, {900.0f, 560.0f});
  UiKit::PopIn(*root, *card);
  view->_deleteText = kit.Label(*card, "Text", {0.0f, 110.0f}, {800.0f, 140.0f}, 64, kInk);
  view->_yesButton = kit.SpriteButton(*card, "Yes", "btn_check", {-170.0f, -130.0f}, {170.0f, 170.0f});
  view->_noButton = kit.SpriteButton(*card, "No", "btn_close", {170.0f, -130.0f}, {170.0f, 170.0f});
  return view;
}

}  // namespace app
