#include "app/layouts/PhotoLayouts.h"

#include "app/layouts/Palette.h"

#include "core/RefusalSign.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "photo/GalleryCameraView.h"
#include "photo/PermissionView.h"
#include "photo/PhotoCheckSign.h"

namespace app {
namespace {

// One line of the permission list: a small picture of what to allow, then its text.
engine::Text* AllowLine(engine::GameObject& card, UiKit& kit, const char* name, const char* sprite, float y) {
  kit.Picture(card, name + std::string("Icon"), sprite, {-460.0f, y}, {110.0f, 110.0f})->raycastTarget = false;
  engine::Text* text = kit.Label(card, name, {100.0f, y}, {960.0f, 110.0f}, 48, kInk);
  text->alignment = engine::TextAnchor::MiddleLeft;
  return text;
}

}  // namespace

GalleryCameraView* BuildGalleryCamera(engine::GameObject& canvas, UiKit& kit) {
  engine::GameObject* root = UiKit::Stretch(canvas, "GalleryCamera");
  auto* view = root->AddComponent<GalleryCameraView>();
  const glm::vec2 size{1100.0f, 600.0f};
  engine::GameObject* card = kit.PopupCard(*root, size);
  view->_closeButton = kit.CloseCross(*card, size);
  // Two big picture buttons, no words needed: the camera on the left, the gallery on the right.
  view->_cameraButton = kit.SpriteButton(*card, "Camera", "btn_camera", {-250.0f, -20.0f}, {340.0f, 340.0f});
  view->_galleryButton = kit.SpriteButton(*card, "Gallery", "btn_gallery", {250.0f, -20.0f}, {340.0f, 340.0f});
  // A refused tap (no camera, no pictures, no room for another photo) marks its button.
  view->_cameraRefusal = kit.RefusalMark(*view->_cameraButton->gameObject(), {120.0f, 120.0f}, 150.0f);
  view->_galleryRefusal = kit.RefusalMark(*view->_galleryButton->gameObject(), {120.0f, 120.0f}, 150.0f);

  // The photo check's sign over the whole pop-up: the photo with why it is plain, an arrow, and
  // the few pieces it starts at. A tap anywhere ends it.
  engine::GameObject* signRoot = UiKit::Stretch(*root, "PhotoCheck");
  auto* shade = signRoot->AddComponent<engine::Image>();
  shade->color = {0.05f, 0.05f, 0.15f, 0.35f};
  auto* signButton = signRoot->AddComponent<engine::Button>();
  signButton->tintTransition = false;
  auto* sign = signRoot->AddComponent<PhotoCheckSign>();
  engine::GameObject* board = kit.SlicedPanel(*signRoot, "Card", "panel_light", 50, {0.0f, -20.0f}, {1000.0f, 480.0f});
  kit.Picture(*board, "Frame", "level_frame", {-250.0f, 0.0f}, {420.0f, 390.0f})->raycastTarget = false;
  sign->_photo = UiKit::Place(*board, "Photo", {-250.0f, 0.0f}, {384.0f, 354.0f})->AddComponent<engine::RawImage>();
  sign->_photo->cropToFill = true;
  sign->_photo->raycastTarget = false;
  sign->_darkSprite = kit.Sprite("sign_dark");
  sign->_plainSprite = kit.Sprite("sign_plain");
  sign->_reason = kit.Picture(*board, "Reason", "sign_plain", {-90.0f, -130.0f}, {170.0f, 170.0f});
  sign->_reason->raycastTarget = false;
  kit.Picture(*board, "Arrow", "arrow_right", {75.0f, 0.0f}, {120.0f, 120.0f})->raycastTarget = false;
  kit.Picture(*board, "PiecesBack", "difficulty_selected", {290.0f, 0.0f}, {300.0f, 225.0f})->raycastTarget = false;
  for (const char* name : {"difficulty_2x3", "difficulty_3x3", "difficulty_4x4", "difficulty_5x5", "difficulty_6x6",
                           "difficulty_7x7", "difficulty_8x8", "difficulty_9x9"})
    sign->_piecesSprites.push_back(kit.Sprite(name));
  sign->_pieces = kit.Picture(*board, "Pieces", "difficulty_3x3", {290.0f, 0.0f}, {300.0f, 225.0f});
  sign->_pieces->raycastTarget = false;
  signButton->onClick.AddListener([sign] { sign->Finish(); });
  signRoot->SetActive(false);
  view->_photoCheckSign = sign;
  return view;
}

PermissionView* BuildPermission(engine::GameObject& canvas, UiKit& kit) {
  engine::GameObject* root = UiKit::Stretch(canvas, "Permission");
  auto* view = root->AddComponent<PermissionView>();
  const glm::vec2 size{1200.0f, 660.0f};
  engine::GameObject* card = kit.PopupCard(*root, size);
  engine::Image* ribbon = kit.Picture(*card, "Ribbon", "ribbon", {0.0f, 310.0f}, {760.0f, 180.0f});
  ribbon->preserveAspect = false;
  view->_accessDeniedText = kit.TagLabel(*ribbon->gameObject(), "Title", {0.0f, 10.0f}, {660.0f, 110.0f}, 48);
  view->_closeButton = kit.CloseCross(*card, size);

  view->_allowCameraText = AllowLine(*card, kit, "AllowCamera", "btn_camera", 120.0f);
  view->_allowStorageText = AllowLine(*card, kit, "AllowStorage", "btn_gallery", -10.0f);

  // The way to the system settings: the text, and the settings button beside it.
  view->_pressPlayText = kit.Label(*card, "PressPlay", {-130.0f, -180.0f}, {760.0f, 130.0f}, 52, kInk);
  view->_playButton = kit.SpriteButton(*card, "Play", "btn_settings", {390.0f, -180.0f}, {200.0f, 200.0f});
  return view;
}

}  // namespace app
