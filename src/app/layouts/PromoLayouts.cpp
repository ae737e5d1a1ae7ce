/*
 * Builds the in-house promotion's pop-up and the object that runs the promotion. BuildInHouseAd
 * puts a dimmed background, a card and its controls under the canvas root and hands each control
 * to the AdInHouseUI there, while AdInHouseCanvas shares the same picture. AddInHouseAds then
 * links a separate promotion object to that canvas.
 */
#include "app/layouts/PromoLayouts.h"

#include "app/layouts/Palette.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "family/AdInHouse.h"
#include "family/AdInHouseCanvas.h"
#include "family/AdInHouseUI.h"

namespace app {
namespace {

constexpr glm::vec2 kCard{1400.0f, 760.0f};
// With the card's centre as zero, the buttons span 90 to 550. That leaves 50 units to the picture
// frame, which ends at 40, and 10 to the hand, which starts at 560.
constexpr float kButtonsX = 320.0f;
constexpr float kButtonWidth = 460.0f;

}  // namespace

AdInHouseUI* BuildInHouseAd(engine::GameObject& canvasRoot, UiKit& kit) {
  auto* ui = canvasRoot.AddComponent<AdInHouseUI>();
  kit.Dim(canvasRoot);
  // The card sits straight on the root, without PopupCard's fitting holder, so it keeps this size
  // on every screen.
  engine::GameObject* card = kit.SlicedPanel(canvasRoot, "Card", "panel", 80, {0.0f, 0.0f}, kCard);
  UiKit::PopIn(canvasRoot, *card);

  ui->_tryNewGameText = kit.Label(*card, "TryNewGame", {0.0f, 290.0f}, {1060.0f, 150.0f}, 52, kInk);
  engine::GameObject* frame =
      kit.SlicedPanel(*card, "PictureFrame", "panel_light", 50, {-310.0f, -70.0f}, {700.0f, 500.0f});
  ui->_showImage = UiKit::Place(*frame, "Picture", {0.0f, 0.0f}, {660.0f, 460.0f})->AddComponent<engine::Image>();
  // The promoted picture may have any shape; it is fitted whole into the frame's inside, 20 units
  // clear of each edge.
  ui->_showImage->preserveAspect = true;
  ui->_showImage->raycastTarget = false;

  // Makes one answer button and stores its text through `label`. The three calls step down by 185
  // units, so buttons 150 high stand 35 apart.
  auto choice = [&](const char* name, const char* sprite, float y, engine::Text** label) {
    engine::Button* button = kit.SpriteButton(*card, name, sprite, {kButtonsX, y}, {kButtonWidth, 150.0f});
    *label = kit.TagLabel(*button->gameObject(), "Label", {0.0f, 4.0f}, {kButtonWidth - 60.0f, 120.0f}, 48);
    return button;
  };
  ui->_nowButton = choice("Now", "btn_wide_green", 105.0f, &ui->_nowText);
  ui->_laterButton = choice("Later", "btn_wide_blue", -80.0f, &ui->_laterText);
  ui->_neverButton = choice("Never", "btn_wide_red", -265.0f, &ui->_neverText);
  ui->_closeButton = kit.SpriteButton(*card, "Close", "btn_close", {615.0f, 290.0f}, {130.0f, 130.0f});

  // The hand lies on its side, fingertip to the left, just right of Now; it swings 30 units
  // towards the button and back. Drawn over the buttons and never in the way of a tap.
  engine::Image* hand = kit.Picture(*card, "Hand", "hand", {625.0f, 90.0f}, {130.0f, 130.0f});
  hand->raycastTarget = false;
  hand->gameObject()->Rect().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f));
  ui->_hand = &hand->gameObject()->Rect();

  canvasRoot.AddComponent<AdInHouseCanvas>()->myImage = ui->_showImage;
  return ui;
}

AdInHouse* AddInHouseAds(engine::GameObject& parent, const std::string& serverBaseUrl, engine::GameObject& canvasRoot) {
  auto* promotion = parent.CreateChild("InHouseAds")->AddComponent<AdInHouse>();
  // An empty URL is passed over without a message and a refused one is logged; either way the
  // promotion object is still returned.
  if (!serverBaseUrl.empty() && !promotion->SetServerBaseUrl(serverBaseUrl))
    engine::Log::Error("Interface: the promotion server URL is not usable; no promotion is shown");
  promotion->inHouseCanvas = &canvasRoot;
  return promotion;
}

}  // namespace app
