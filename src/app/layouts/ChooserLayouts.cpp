/*
 * Builds two pop-ups as trees of UI objects: the scene chooser, with a paged grid of backgrounds
 * and a panel for saved scenes, and the unlock pop-up with its price. In both, the view component
 * goes on the stretched root first, then the card and its widgets are made and their pointers
 * stored in the view's fields. No tap handler is attached and no scene picture is set here; the
 * stored pointers are what the views have for that. Background entries are made at once, saved
 * ones later from a template, and both go through the same entry builder.
 */
#include "app/layouts/ChooserLayouts.h"

#include "app/layouts/Palette.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Settings.h"
#include "builder/SceneBackGround.h"
#include "builder/SceneBuilderManager.h"
#include "builder/SceneChooserView.h"
#include "builder/UnlockSceneView.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

constexpr int kFallbackScenePrice = 50;

// Given to both PopupCard and CloseCross, so the cross is placed for the card that is really
// drawn; the two panels take their width from it too.
constexpr glm::vec2 kCardSize{1440.0f, 800.0f};
// The choose tab: pages of 3 × 2 backgrounds.
constexpr int kColumns = 3;
constexpr int kRows = 2;
// Dividing an entry's index by this gives its page, the remainder its slot on that page.
constexpr int kPerPage = kColumns * kRows;
constexpr glm::vec2 kFrameSize{380.0f, 220.0f};
// Measured centre to centre, so frames stand 30 units apart both ways. Three columns reach from
// −600 to 600, and the page arrows, 110 wide at ±670, begin at 615.
constexpr glm::vec2 kCellStep{410.0f, 250.0f};
// Shared by both panels. The taller one, 600 units, then ends at −60 + 300 = 240, just under the
// tab shelf, whose lower edge is at 248.
constexpr float kGridCentreY = -60.0f;
// Makes `object` a framed picture entry of `frame` units: the frame is the button, the picture
// and the padlock lie on it.
SceneBackGround* MakeEntry(engine::GameObject* object, const std::shared_ptr<engine::Sprite>& frameSprite,
                           const std::shared_ptr<engine::Sprite>& lockSprite, glm::vec2 frame, float lockSize) {
  object->Rect().sizeDelta = frame;
  object->AddComponent<engine::Image>()->sprite = frameSprite;
  auto* entry = object->AddComponent<SceneBackGround>();
  entry->button = object->AddComponent<engine::Button>();
  // The picture leaves 14 units of frame at each side and 11 above and below: a 380 × 220 frame
  // holds 352 × 198, exactly 16:9.
  entry->displayImage =
      UiKit::Place(*object, "Picture", {0.0f, 0.0f}, frame - glm::vec2{28.0f, 22.0f})->AddComponent<engine::RawImage>();
  // Picture and padlock cover the button, so neither may take taps; a tap on them has to reach the
  // frame.
  entry->displayImage->raycastTarget = false;
  entry->lockImage = UiKit::Place(*object, "Lock", {0.0f, 0.0f}, {lockSize, lockSize})->AddComponent<engine::Image>();
  entry->lockImage->sprite = lockSprite;
  entry->lockImage->preserveAspect = true;
  entry->lockImage->raycastTarget = false;
  return entry;
}

// A tab: its coloured tab sprite with a picture that says what it holds.
engine::Button* Tab(engine::GameObject& card, UiKit& kit, const std::string& name, const std::string& tab,
                    const std::string& icon, glm::vec2 at) {
  engine::Button* button = kit.SpriteButton(card, name, tab, at, {300.0f, 120.0f});
  kit.Picture(*button->gameObject(), "Icon", icon, {0.0f, -4.0f}, {100.0f, 100.0f})->raycastTarget = false;
  return button;
}

}  // namespace

// Entry i of _sceneBackGrounds is background i whatever page it lies on, so entries must be added
// in background order.
SceneChooserView* BuildSceneChooser(engine::GameObject& canvas, UiKit& kit, int backgrounds) {
  engine::GameObject* root = UiKit::Stretch(canvas, "SceneChooser");
  auto* view = root->AddComponent<SceneChooserView>();
  engine::GameObject* card = kit.PopupCard(*root, kCardSize);
  // The choose tab is drawn selected to match the panels: the choose panel stays active, the saved
  // one is hidden at the end.
  view->_chooseButton = Tab(*card, kit, "ChooseTab", "tab_selected", "btn_scene", {-170.0f, 320.0f});
  view->_savedButton = Tab(*card, kit, "SavedTab", "tab_unselected", "btn_save", {170.0f, 320.0f});
  // The shelf the tabs stand on.
  auto* shelf = UiKit::Place(*card, "TabShelf", {0.0f, 254.0f}, {1320.0f, 12.0f})->AddComponent<engine::Image>();
  shelf->color = {1.0f, 0.56f, 0.14f, 1.0f};
  shelf->raycastTarget = false;
  view->_closeButton = kit.CloseCross(*card, kCardSize, 75.0f, 130.0f);

  // Choose tab: the backgrounds, a page at a time; the arrows show only where there is more.
  view->_choosePanel = UiKit::Place(*card, "ChoosePanel", {0.0f, kGridCentreY}, {kCardSize.x, 560.0f});
  const std::shared_ptr<engine::Sprite> frame = kit.Sprite("level_frame"), lock = kit.Sprite("lock");
  // A negative figure gives no entries, and one above kBackgroundSlots is cut down to it.
  const int count = std::clamp(backgrounds, 0, SceneBuilderManager::kBackgroundSlots);
  // Rounds up: 13 backgrounds give (13 + 5) / 6 = 3 pages, 12 give 17 / 6 = 2. With no backgrounds
  // the max still leaves one empty page.
  const int pageCount = std::max(1, (count + kPerPage - 1) / kPerPage);
  std::vector<engine::GameObject*>& pages = view->_choosePages;
  for (int p = 0; p < pageCount; ++p) {
    pages.push_back(UiKit::Place(*view->_choosePanel, "Page" + std::to_string(p), {0.0f, 0.0f}, {kCardSize.x, 560.0f}));
    pages.back()->SetActive(p == 0);
  }
  for (int i = 0; i < count; ++i) {
    const int slot = i % kPerPage;
    // Slots fill left to right, then down. Background 10 is slot 4 of page 1: x = 410 × (1 − 1) =
    // 0, y = 250 × (0.5 − 1) = −125. The 1 and the 0.5 centre three columns and two rows, so they
    // must change with kColumns and kRows.
    const glm::vec2 at{kCellStep.x * static_cast<float>(slot % kColumns - 1),
                       kCellStep.y * (0.5f - static_cast<float>(slot / kColumns))};
    engine::GameObject* object = UiKit::Place(*pages[i / kPerPage], "BackGround" + std::to_string(i), at, kFrameSize);
    SceneBackGround* entry = MakeEntry(object, frame, lock, kFrameSize, 110.0f);
    view->_sceneBackGrounds.push_back(entry);
  }
  view->_previousPageButton =
      kit.SpriteButton(*view->_choosePanel, "PageLeft", "btn_arrow_left", {-670.0f, 0.0f}, {110.0f, 110.0f});
  view->_nextPageButton =
      kit.SpriteButton(*view->_choosePanel, "PageRight", "btn_arrow_right", {670.0f, 0.0f}, {110.0f, 110.0f});

  // Saved tab: the saved scenes in rows of four, oldest first; entries are made from the
  // template when the chooser becomes ready.
  view->_savedPanel = UiKit::Place(*card, "SavedPanel", {0.0f, kGridCentreY}, {kCardSize.x, 600.0f});
  view->_savedSpawnParent = UiKit::Place(*view->_savedPanel, "SavedScenes", {0.0f, 0.0f}, {1320.0f, 600.0f});
  // Four steps of 330 fill the parent's 1320 units; entries of 310 × 180 then stand 20 units apart
  // both ways.
  view->_savedColumns = 4;
  view->_savedCellStep = {330.0f, 200.0f};
  // Each with the spot-the-difference sign on its top-right corner: a copy of the scene to make
  // differences in.
  const std::shared_ptr<engine::Sprite> spot = kit.Sprite("mode_difference");
  // The sprites are captured by value because the function runs for each saved entry, possibly
  // after this builder has returned.
  view->_sceneBGPrefab = engine::Prefab("SavedScene", [frame, lock, spot](engine::GameObject& entry) {
    SceneBackGround* made = MakeEntry(&entry, frame, lock, {310.0f, 180.0f}, 80.0f);
    // The sign's right edge is at 104 + 56 = 160 and its top at 30 + 62 = 92, slightly past the
    // frame's 155 and 90.
    engine::GameObject* sign = UiKit::Place(entry, "MakeDifferences", {104.0f, 30.0f}, {112.0f, 124.0f});
    auto* image = sign->AddComponent<engine::Image>();
    image->sprite = spot;
    image->preserveAspect = true;
    made->spotButton = sign->AddComponent<engine::Button>();
    made->spotButton->targetGraphic = image;
  });
  view->_savedPanel->SetActive(false);
  return view;
}

UnlockSceneView* BuildUnlockScene(engine::GameObject& canvas, UiKit& kit, const Settings& settings) {
  engine::GameObject* root = UiKit::Stretch(canvas, "UnlockScene");
  auto* view = root->AddComponent<UnlockSceneView>();
  // Read once, while building. The price label is written from this field, so setting the field
  // later does not by itself change the label.
  view->amount = static_cast<std::int32_t>(settings.GetInt("sceneUnlockPrice", kFallbackScenePrice));
  const glm::vec2 size{1200.0f, 800.0f};
  engine::GameObject* card = kit.PopupCard(*root, size);
  view->_closeButton = kit.CloseCross(*card, size, 75.0f, 130.0f);

  // The coin balance, top left.
  engine::Image* pill = kit.Picture(*card, "CoinCounter", "coin_counter", {-390.0f, 320.0f}, {320.0f, 110.0f});
  pill->preserveAspect = false;
  kit.Picture(*pill->gameObject(), "Coin", "coin", {-115.0f, 0.0f}, {100.0f, 100.0f});
  view->_coinText = kit.Label(*pill->gameObject(), "Count", {40.0f, 2.0f}, {200.0f, 90.0f}, 56, kInk);
  view->_coinRefusal = kit.RefusalMark(*pill->gameObject(), {230.0f, 0.0f}, 120.0f);

  // The background, framed, with its padlock.
  kit.Picture(*card, "Frame", "level_frame", {0.0f, 60.0f}, {600.0f, 340.0f})->preserveAspect = false;
  // Made after the frame and on the same centre, so it is drawn over it with a border left
  // visible; the padlock comes later still and lies on both.
  view->_puzzlePicture =
      UiKit::Place(*card, "Picture", {0.0f, 60.0f}, {568.0f, 318.0f})->AddComponent<engine::RawImage>();
  kit.Picture(*card, "Lock", "lock", {270.0f, -90.0f}, {120.0f, 120.0f});

  // The question, then the unlock button: the price with a coin.
  view->_unlockText = kit.Label(*card, "Question", {0.0f, -175.0f}, {1000.0f, 90.0f}, 52, kInk);
  view->_unlockButton = kit.SpriteButton(*card, "Unlock", "btn_wide_green", {0.0f, -310.0f}, {460.0f, 150.0f});
  engine::GameObject& button = *view->_unlockButton->gameObject();
  view->_priceText = kit.Label(button, "Price", {-50.0f, 4.0f}, {200.0f, 110.0f}, 64, kWhite);
  view->_priceText->text = std::to_string(view->amount);
  kit.Picture(button, "Coin", "coin", {90.0f, 0.0f}, {100.0f, 100.0f})->raycastTarget = false;
  return view;
}

}  // namespace app
