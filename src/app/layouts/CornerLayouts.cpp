/*
 * Builds the parents' corner pop-up: a card with tabs, one row of thumbnails, action buttons and
 * text lines, and a question panel on top. The view component is put on the root first and then
 * receives pointers to the widgets it has to change, while plain decoration is not kept. Tabs and
 * thumbnails are stored in the order they stand on the card, so an index in the view's lists is
 * also a place on screen. Labels get no text here. The question panel is made last so that it
 * covers the rest, and starts hidden.
 */
#include "app/layouts/CornerLayouts.h"

#include "app/layouts/Palette.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "views/ParentsCornerView.h"

namespace app {
namespace {

const glm::vec2 kCardSize{1400.0f, 920.0f};
const glm::vec2 kThumbnailSize{250.0f, 232.0f};
// Centre to centre: thumbnails 250 units wide stand 40 apart.
constexpr float kThumbnailStep = 290.0f;
// The thumbnails, the empty sign and the page arrows all use this height, so they stay level.
constexpr float kRowY = 60.0f;

// Fixes the height at 130 units and leaves the width to the caller. The new label comes back
// through `label`, which the callers point straight at a field of the view.
engine::Button* WideButton(engine::GameObject& parent, UiKit& kit, const std::string& name, const std::string& sprite,
                           glm::vec2 at, float width, engine::Text** label) {
  return kit.LabelledButton(parent, name, sprite, at, {width, 130.0f}, 70.0f, 100.0f, 46, label);
}

}  // namespace

ParentsCornerView* BuildParentsCorner(engine::GameObject& canvas, UiKit& kit) {
  engine::GameObject* root = UiKit::Stretch(canvas, "ParentsCorner");
  auto* view = root->AddComponent<ParentsCornerView>();
  // The view gets both tab sprites because the tabs below are all built unselected; marking the
  // current one is left to it.
  view->_tabSelected = kit.Sprite("tab_selected");
  view->_tabNotSelected = kit.Sprite("tab_unselected");

  engine::GameObject* card = kit.PopupCard(*root, kCardSize, "panel_blue");
  engine::Image* ribbon = kit.Picture(*card, "Ribbon", "ribbon", {0.0f, 455.0f}, {760.0f, 190.0f});
  ribbon->preserveAspect = false;
  view->_titleText = kit.TagLabel(*ribbon->gameObject(), "Title", {0.0f, 12.0f}, {640.0f, 110.0f}, 56);
  view->_closeButton = kit.CloseCross(*card, kCardSize);

  // The tabs: what each folder holds, by picture and by name.
  struct TabData {
    const char* name;
    const char* icon;
    const char* key;
  };
  // The table must have a row for each of the kTabCount tabs: too many rows do not compile, but a
  // missing one would leave null names for the loop below.
  const TabData tabs[ParentsCornerView::kTabCount] = {{"PhotosTab", "btn_gallery", "mode_photos"},
                                                      {"BuiltTab", "btn_scene", "corner_built"},
                                                      {"ScenesTab", "btn_save", "saved_scenes"}};
  for (int t = 0; t < ParentsCornerView::kTabCount; ++t) {
    // Tabs stand at x = −430, 0 and 430; at 410 units wide they are 20 apart.
    engine::Button* button =
        kit.SpriteButton(*card, tabs[t].name, "tab_unselected", {-430.0f + 430.0f * t, 270.0f}, {410.0f, 130.0f});
    button->gameObject()->GetComponent<engine::Image>()->preserveAspect = false;
    kit.Picture(*button->gameObject(), "Icon", tabs[t].icon, {-140.0f, -2.0f}, {96.0f, 96.0f})->raycastTarget = false;
    engine::Text* label = kit.TagLabel(*button->gameObject(), "Label", {50.0f, 0.0f}, {260.0f, 90.0f}, 40);
    label->wrap = false;  // one line, shrunk to fit
    // The text key and the icon sprite travel with the tab, so both can be looked up by tab index.
    view->_tabs.push_back(
        {button, button->gameObject()->GetComponent<engine::Image>(), label, tabs[t].key, kit.Sprite(tabs[t].icon)});
  }

  // One row of thumbnails, each with its delete button, and the arrows to the other pages.
  for (int k = 0; k < ParentsCornerView::kPageSize; ++k) {
    // The 1.5 centres a row of four: k = 0 gives 290 × −1.5 = −435 and k = 3 gives 435. Another
    // kPageSize needs another middle.
    const glm::vec2 at{kThumbnailStep * (static_cast<float>(k) - 1.5f), kRowY};
    engine::Image* frame = kit.Picture(*card, "Picture" + std::to_string(k), "level_frame", at, kThumbnailSize);
    frame->preserveAspect = false;
    engine::GameObject* picture =
        UiKit::Place(*frame->gameObject(), "Icon", {0.0f, 0.0f}, kThumbnailSize - glm::vec2{28.0f, 28.0f});
    auto* image = picture->AddComponent<engine::RawImage>();
    image->raycastTarget = false;
    // The space is 222 × 204 units, so a wide picture loses its sides instead of being squeezed.
    image->cropToFill = true;
    // A child of the frame, so hiding the frame hides the picture and this button too. It
    // overhangs the frame's right edge by 38 units, within the gap of 40 before the next
    // thumbnail.
    engine::Button* remove = kit.SpriteButton(*frame->gameObject(), "Delete" + std::to_string(k), "btn_delete",
                                              {100.0f, 90.0f}, {126.0f, 126.0f});
    view->_thumbnails.push_back({frame->gameObject(), image, remove});
  }
  // Takes the place and size of a thumbnail in the middle of the row, and is left active here.
  view->_emptySign = UiKit::Place(*card, "Empty", {0.0f, kRowY}, kThumbnailSize);
  kit.SlicedPanel(*view->_emptySign, "Card", "panel_light", 50, {0.0f, 0.0f}, kThumbnailSize);
  view->_emptyIcon = kit.Picture(*view->_emptySign, "Icon", "btn_gallery", {0.0f, 0.0f}, {160.0f, 160.0f});
  view->_emptyIcon->color = {1.0f, 1.0f, 1.0f, 0.45f};
  view->_emptyIcon->raycastTarget = false;
  view->_previousButton = kit.SpriteButton(*card, "PageLeft", "btn_arrow_left", {-630.0f, kRowY}, {126.0f, 126.0f});
  view->_nextButton = kit.SpriteButton(*card, "PageRight", "btn_arrow_right", {630.0f, kRowY}, {126.0f, 126.0f});

  // The grown-up actions, then what this device keeps.
  view->_deleteAllButton =
      WideButton(*card, kit, "DeleteAll", "btn_wide_red", {-310.0f, -140.0f}, 520.0f, &view->_deleteAllText);
  // Hangs on the button, near its top-right corner, so it follows the button if that is moved.
  view->_deleteAllRefusal = kit.RefusalMark(*view->_deleteAllButton->gameObject(), {250.0f, 40.0f}, 120.0f);
  view->_resetButton = WideButton(*card, kit, "Reset", "btn_wide_orange", {310.0f, -140.0f}, 520.0f, &view->_resetText);
  view->_storedText = kit.Label(*card, "Stored", {0.0f, -270.0f}, {1240.0f, 110.0f}, 38, kInk);
  view->_privateText = kit.Label(*card, "Private", {0.0f, -365.0f}, {1240.0f, 60.0f}, 38, {0.10f, 0.45f, 0.20f, 1.0f});

  // The question: over everything, a yes and a no.
  view->_questionPanel = UiKit::Stretch(*root, "Question");
  // The panel is a child of the root and not of the card, so the dimming covers the whole screen,
  // card included.
  kit.Dim(*view->_questionPanel);
  engine::GameObject* question =
      kit.SlicedPanel(*view->_questionPanel, "Card", "panel", 80, {0.0f, 0.0f}, {1000.0f, 560.0f});
  view->_questionText = kit.Label(*question, "Text", {0.0f, 110.0f}, {880.0f, 180.0f}, 56, kInk);
  view->_yesButton = kit.SpriteButton(*question, "Yes", "btn_check", {-170.0f, -130.0f}, {170.0f, 170.0f});
  view->_noButton = kit.SpriteButton(*question, "No", "btn_close", {170.0f, -130.0f}, {170.0f, 170.0f});
  // Built in full but hidden; asking something only takes new text and showing the panel.
  view->_questionPanel->SetActive(false);
  return view;
}

}  // namespace app
