/*
 * Lays out the sticker scene builder: a sky-coloured backdrop, a 16:9 background, a drawer of
 * categories and stickers at the left, and back, camera and save buttons at the right.
 * BuildBuilderScene makes the editor object switched off, hands the parts the editor works with to
 * SceneBuilderUI through its fields, and switches the object on last. BuildDrawer fills in the
 * drawer and appends to the ui's category and slot lists. BuildStickerTemplate only returns a
 * prefab; a sticker's frame, buttons and handles come into being when that prefab is instantiated.
 */
#include "app/layouts/BuilderLayouts.h"

#include <algorithm>
#include <string>

#include "app/layouts/BuilderCameraLayout.h"
#include "app/layouts/UiKit.h"
#include "builder/SceneBuilderItem.h"
#include "builder/SceneBuilderItemRotate.h"
#include "builder/SceneBuilderItemScale.h"
#include "builder/SceneBuilderUI.h"
#include "builder/SceneDifferenceMaker.h"
#include "engine/app/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/AspectFit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace app {
namespace {

using engine::GameObject;

constexpr engine::Color kBackdrop{0.62f, 0.85f, 0.98f, 1.0f};  // soft sky blue
// On a screen of another shape the backdrop shows in the bands beside the background.
constexpr float kBackgroundAspect = 16.0f / 9.0f;

// Drawer, in its own units: padding, the category column, the two sticker columns.
constexpr float kPad = 22.0f;
constexpr float kCategorySize = 130.0f;
constexpr float kSlotSize = 142.0f;
constexpr float kSlotGap = 12.0f;
// The drawer's width, its row count and the slot positions all derive from this, so a change here
// needs no other edit.
constexpr int kSlotColumns = 2;
constexpr float kDrawerMargin = 16.0f;  // from the screen's left edge
constexpr float kArrowSize = 130.0f;

// Sticker template: frame and picture sizes, the buttons round it.
constexpr float kStickerSize = 220.0f;
// kCornerOffset is half of this: a corner button's centre lies 48 out on both axes, so its inner
// corner just touches the frame's corner. Change the two together, or the buttons overlap the
// picture or drift away from it.
constexpr float kSideButtonSize = 96.0f;
constexpr float kCornerOffset = 48.0f;  // handles and corner buttons, diagonally out of the corner

// Adds an image that may start without a sprite: it then shows a flat colour or waits for a
// picture to be set. `catchesTouch` decides whether it takes the pointer or lets it through to
// what lies behind.
engine::Image* Plain(GameObject& object, std::shared_ptr<engine::Sprite> sprite, bool catchesTouch) {
  auto* image = object.AddComponent<engine::Image>();
  image->sprite = std::move(sprite);
  image->raycastTarget = catchesTouch;
  return image;
}

// Builds the drawer under a scaled track, with the category column left of the sticker slots, and
// returns the drawer itself, not the track. The entries are appended in index order, so `ui`'s
// lists must be empty beforehand for list positions to match button numbers.
GameObject* BuildDrawer(UiKit& kit, GameObject& editorObject, SceneBuilderUI& ui,
                        const BuilderSceneSettings& settings) {
  // Rounded up, so an odd last sticker still gets a row: 7 slots give (7 + 1) / 2 = 4 rows, which
  // are 4 · 142 + 3 · 12 = 604 high.
  const int rows = (settings.stickerSlots + kSlotColumns - 1) / kSlotColumns;
  const float slotsHeight = rows * kSlotSize + (rows - 1) * kSlotGap;
  // Three pads: left of the categories, between them and the slots, and right of the slots. The
  // width is 66 + 130 + 284 + 12 = 492.
  const glm::vec2 size{kPad * 3 + kCategorySize + kSlotColumns * kSlotSize + (kSlotColumns - 1) * kSlotGap,
                       slotsHeight + 2 * kPad};
  // Makes a move to kDrawerAsideX inside the track come out as exactly one drawer width outside
  // it: kDrawerAsideX · stretch = −size.x. The slide thus fits the drawer whatever its width.
  const float stretch = size.x / -SceneBuilderUI::kDrawerAsideX;

  GameObject* track = editorObject.CreateChild("DrawerTrack");
  track->Rect().anchorMin = track->Rect().anchorMax = {0.0f, 0.5f};
  track->Rect().pivot = {0.0f, 0.5f};
  track->Rect().anchoredPosition = {kDrawerMargin, 0.0f};
  // Without a size the track is a single point at the screen's left edge, so the drawer's left
  // anchor lands right on it.
  track->Rect().sizeDelta = {0.0f, 0.0f};
  track->Rect().localScale = {stretch, 1.0f, 1.0f};

  GameObject* drawer = track->CreateChild("Drawer");
  drawer->Rect().anchorMin = drawer->Rect().anchorMax = {0.0f, 0.5f};
  drawer->Rect().pivot = {0.0f, 0.5f};
  drawer->Rect().sizeDelta = size;
  // Undoes the track's scale for the drawer's contents, so only its position is stretched. Both
  // pivots are on the left edge, which therefore stays put under either scale.
  drawer->Rect().localScale = {1.0f / stretch, 1.0f, 1.0f};
  GameObject* panel = kit.SlicedPanel(*drawer, "Panel", "panel_light", 50, {0.0f, 0.0f}, size);
  panel->Rect().anchorMin = panel->Rect().anchorMax = {0.5f, 0.5f};

  // Category buttons, top down, centred on the slots' height.
  const float categoryX = kPad + kCategorySize * 0.5f;
  const int categories = settings.categoryButtons;
  const float categoryStep = kCategorySize + 20.0f;
  for (int a = 0; a < categories; ++a) {
    // Spreads the buttons evenly about the middle: 4 categories, 150 apart, sit at 225, 75, −75
    // and −225.
    const float y = (categories - 1) * categoryStep * 0.5f - a * categoryStep;
    engine::Button* button = kit.AnchoredButton(*drawer, "Category" + std::to_string(a + 1), "drawer_slot",
                                                {0.0f, 0.5f}, {categoryX, y}, {kCategorySize, kCategorySize});
    auto* card = button->gameObject()->GetComponent<engine::Image>();
    card->color = {1.0f, 0.78f, 0.55f, 1.0f};
    GameObject* icon = UiKit::Place(*button->gameObject(), "Icon", {0.0f, 4.0f}, glm::vec2(kCategorySize - 34.0f));
    engine::Image* iconImage = Plain(*icon, nullptr, false);
    iconImage->preserveAspect = true;
    ui._categoryItems.push_back({button, card, iconImage});
  }

  // Sticker slots: a card each, with the sticker (the slot's button) over it.
  const float slotsLeft = kPad * 2 + kCategorySize;
  for (int i = 0; i < settings.stickerSlots; ++i) {
    const int row = i / kSlotColumns, column = i % kSlotColumns;
    // x counts from the drawer's left edge and y from its middle, hence the anchors set below. The
    // columns' centres are at 245 and 399; the second column ends at 470, one pad short of 492.
    const glm::vec2 centre{slotsLeft + kSlotSize * 0.5f + column * (kSlotSize + kSlotGap),
                           slotsHeight * 0.5f - kSlotSize * 0.5f - row * (kSlotSize + kSlotGap)};
    GameObject* slot = UiKit::Place(*drawer, "Slot" + std::to_string(i + 1), centre, glm::vec2(kSlotSize));
    slot->Rect().anchorMin = slot->Rect().anchorMax = {0.0f, 0.5f};
    // The card takes no touch; only the 116-unit sticker on it does, so a tap on the card's rim
    // does not pick the slot.
    Plain(*slot, kit.Sprite("drawer_slot"), false)->color = {1.0f, 1.0f, 1.0f, 0.9f};
    GameObject* sticker = UiKit::Place(*slot, "Sticker", {0.0f, 4.0f}, glm::vec2(kSlotSize - 26.0f));
    engine::Image* picture = Plain(*sticker, nullptr, true);
    picture->preserveAspect = true;
    auto* button = sticker->AddComponent<engine::Button>();
    button->targetGraphic = picture;
    ui._subcategoryItems.push_back({button, picture});
  }

  // The arrow tab on the drawer's right edge: it stays on screen when the drawer is aside.
  ui._arrowButton = kit.AnchoredButton(*drawer, "Arrow", "btn_arrow_left", {1.0f, 0.5f},
                                       {kArrowSize * 0.5f + 6.0f, 0.0f}, {kArrowSize, kArrowSize});
  ui._arrowBtnImage = ui._arrowButton->gameObject()->GetComponent<engine::Image>();
  ui._leftArrow = kit.Sprite("btn_arrow_left");
  ui._rightArrow = kit.Sprite("btn_arrow_right");
  return drawer;
}

}  // namespace

// The sprites are fetched once here and copied into the prefab's function by value, so
// instantiating a sticker later does not need `kit` to be still alive.
engine::Prefab BuildStickerTemplate(UiKit& kit) {
  auto outline = kit.Sprite("sticker_outline");
  auto flip = kit.Sprite("sticker_flip"), confirm = kit.Sprite("sticker_confirm");
  auto discard = kit.Sprite("sticker_discard"), rotate = kit.Sprite("sticker_rotate");
  auto scale = kit.Sprite("sticker_scale");
  auto recolour = kit.Sprite("mode_coloring");
  return engine::Prefab("Sticker", [=](GameObject& frame) {
    frame.Rect().anchorMin = frame.Rect().anchorMax = {0.5f, 0.5f};
    // Right of the centre, away from the drawer; each new sticker a step down-right of the last
    // one (five steps, then round again), so a second copy never hides the first.
    const float step = frame.Parent() ? static_cast<float>(frame.Parent()->ChildCount() % 5) * 40.0f : 0.0f;
    // With 3 children under the parent the step is 120, which puts the frame at (252, −120); with
    // 5 it is 0 again, at (132, 0).
    frame.Rect().anchoredPosition = {kStickerSize * 0.6f + step, -step};
    frame.Rect().sizeDelta = glm::vec2(kStickerSize);
    auto* item = frame.AddComponent<SceneBuilderItem>();

    GameObject* outlineObject = frame.CreateChild("Outline");
    outlineObject->Rect().anchorMin = {0.0f, 0.0f};
    outlineObject->Rect().anchorMax = {1.0f, 1.0f};
    // Stretched anchors add this to the frame's size: the outline stands 12 out on each side and
    // follows the frame as it is resized.
    outlineObject->Rect().sizeDelta = {24.0f, 24.0f};
    Plain(*outlineObject, outline, false);
    item->_selectionOutline = outlineObject;

    GameObject* picture = UiKit::Place(frame, "Picture", {0.0f, 0.0f}, glm::vec2(kStickerSize));
    // The frame has no image of its own and the outline lets touches through, so this picture is
    // what catches a touch on the sticker's body.
    item->_sceneItemImage = Plain(*picture, nullptr, true);
    item->_sceneItemImage->preserveAspect = true;

    // Makes a touchable picture held to a point of the frame, so it keeps its distance from that
    // corner or edge when the frame's size changes. The caller adds the button or handle
    // component.
    auto button = [&](const std::string& name, const std::shared_ptr<engine::Sprite>& sprite, glm::vec2 anchor,
                      glm::vec2 offset) {
      GameObject* o = UiKit::Place(frame, name, offset, glm::vec2(kSideButtonSize));
      o->Rect().anchorMin = o->Rect().anchorMax = anchor;
      Plain(*o, sprite, true);
      return o;
    };
    item->_discardButton =
        button("Discard", discard, {0.0f, 1.0f}, {-kCornerOffset, kCornerOffset})->AddComponent<engine::Button>();
    item->_flipButton = button("Flip", flip, {0.5f, 1.0f}, {0.0f, 80.0f})->AddComponent<engine::Button>();
    item->_confirmButton =
        button("Confirm", confirm, {1.0f, 1.0f}, {kCornerOffset, kCornerOffset})->AddComponent<engine::Button>();
    // The palette between the two handles: the next colour of the sticker.
    GameObject* palette = button("Recolour", recolour, {0.5f, 0.0f}, {0.0f, -80.0f});
    palette->GetComponent<engine::Image>()->preserveAspect = true;
    item->_recolourButton = palette->AddComponent<engine::Button>();

    GameObject* rotateHandle = button("Rotate", rotate, {0.0f, 0.0f}, {-kCornerOffset, -kCornerOffset});
    item->_itemRotate = rotateHandle->AddComponent<SceneBuilderItemRotate>();
    item->_itemRotate->sceneBuilderItem = item;
    item->_itemRotate->_displayImageRect = &picture->Rect();

    GameObject* scaleHandle = button("Scale", scale, {1.0f, 0.0f}, {kCornerOffset, -kCornerOffset});
    // The scale handle gets both rectangles, the picture's and the frame's, as the picture has a
    // fixed size and does not stretch with the frame.
    item->_itemScale = scaleHandle->AddComponent<SceneBuilderItemScale>();
    item->_itemScale->_displayImageRect = &picture->Rect();
    item->_itemScale->_sceneBuilderItemRect = &frame.Rect();

    // A new sticker pops out of the background.
    frame.Rect().localScale = glm::vec3(0.3f);
    // OutBack overshoots full size a little before settling, so the frame's scale is not 1 during
    // the first quarter second.
    engine::Tweens::Scale(&frame, 1.0f, 0.25f)->SetEase(engine::Ease::OutBack);
  });
}

// Fills the scene's root and returns the editor, already awake. The scene owns the objects; the
// returned pointer is only a reference to one of them.
SceneBuilderUI* BuildBuilderScene(engine::Scene& scene, UiKit& kit, const BuilderSceneSettings& settings) {
  GameObject& root = scene.Root();
  auto* canvas = root.AddComponent<engine::Canvas>();
  canvas->sortingOrder = 0;
  // Follows the screen's height, so the drawer and the buttons keep their share of it and a wider
  // screen only adds room between them.
  canvas->matchWidthOrHeight = 1.0f;
  canvas->ApplyScaler(engine::Screen::Size());

  GameObject* backdrop = UiKit::Stretch(root, "Backdrop");
  // Takes the touches that nothing in front catches, including those on the background, whose
  // image lets them through.
  Plain(*backdrop, nullptr, true)->color = kBackdrop;

  // Built hidden: the editor shows its setup when it wakes, with every reference in place.
  GameObject* editorObject = UiKit::Stretch(root, "SceneBuilderUI");
  editorObject->SetActive(false);
  auto* ui = editorObject->AddComponent<SceneBuilderUI>();
  ui->_sceneSprites = settings.scenes;

  GameObject* background = editorObject->CreateChild("Background");
  background->AddComponent<engine::AspectFit>(kBackgroundAspect);
  ui->_sceneBgImage = Plain(*background, nullptr, false);
  ui->_bottomLeftSceneBGRef = background->CreateChild("BottomLeft");
  ui->_topRightSceneBGRef = background->CreateChild("TopRight");
  // Points without size, pinned to opposite corners of the background, so their positions give its
  // extent on any screen.
  for (GameObject* marker : {ui->_bottomLeftSceneBGRef, ui->_topRightSceneBGRef}) {
    const glm::vec2 corner = marker == ui->_bottomLeftSceneBGRef ? glm::vec2(0.0f) : glm::vec2(1.0f);
    marker->Rect().anchorMin = marker->Rect().anchorMax = corner;
    marker->Rect().sizeDelta = {0.0f, 0.0f};
  }
  ui->_sceneItemPrefab = BuildStickerTemplate(kit);

  ui->_drawer = BuildDrawer(kit, *editorObject, *ui, settings);

  ui->_backButton =
      kit.AnchoredButton(*editorObject, "Back", "btn_back", {1.0f, 1.0f}, {-100.0f, -100.0f}, {150.0f, 150.0f});
  ui->_cameraButton =
      kit.AnchoredButton(*editorObject, "Camera", "btn_camera", {1.0f, 0.5f}, {-125.0f, 40.0f}, {200.0f, 200.0f});
  ui->_saveButton =
      kit.AnchoredButton(*editorObject, "Save", "btn_save", {1.0f, 0.5f}, {-125.0f, -210.0f}, {190.0f, 190.0f});

  // The difference setup's save: a copy that differs nowhere is refused on the button; a pair
  // made shows the tick on it.
  auto* maker = editorObject->AddComponent<SceneDifferenceMaker>();
  // The editor and the maker point at each other; both links must be set before the editor object
  // is switched on.
  maker->_editor = ui;
  ui->_differenceMaker = maker;
  maker->_refusal = kit.RefusalMark(*ui->_saveButton->gameObject(), {0.0f, 0.0f}, 170.0f);
  engine::Image* tick = kit.Picture(*ui->_saveButton->gameObject(), "Made", "tick", {0.0f, 0.0f}, {170.0f, 170.0f});
  // The tick lies over the save button and would otherwise take its taps while it is shown.
  tick->raycastTarget = false;
  maker->_madeMark = tick->gameObject();
  maker->_madeMark->SetActive(false);

  // Over everything else: its frame moves on the background only.
  ui->_camera = BuildSceneBuilderCamera(*editorObject, kit, &background->Rect());

  editorObject->SetActive(true);
  return ui;
}

}  // namespace app
