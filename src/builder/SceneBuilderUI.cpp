/*
 * Runs the scene editor: it fills the drawer from the current background's sprites, places
 * stickers, and captures the result. OnEnable picks the setup from the builder's flags. The button
 * handlers then change currentCategory, drawerState and AllSceneItems, and the update methods
 * bring the controls in line with them. ShowCamera and the saving routine both hide and restore
 * the controls through EnableUIforScreenShot. A save ends by clearing a flag in the image store,
 * which makes the scene chooser fetch its saved scenes again.
 */
#include "builder/SceneBuilderUI.h"

#include <optional>
#include <string>

#include "builder/SceneBuilderCamera.h"
#include "builder/SceneBuilderItem.h"
#include "builder/SceneBuilderManager.h"
#include "builder/SceneDifferenceMaker.h"
#include "builder/SceneLayout.h"
#include "content/DownloadManager.h"
#include "core/AnimationManager.h"
#include "core/AudioManager.h"
#include "core/EView.h"
#include "core/GameManager.h"
#include "core/LocalizedLabels.h"
#include "core/ViewManager.h"
#include "engine/gfx/ScreenCapture.h"
#include "engine/gfx/Sprite.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {

void Show(engine::Behaviour* behaviour, bool value) {
  if (behaviour) behaviour->gameObject()->SetActive(value);
}

}  // namespace

// [SECTION] Showing the editor

void SceneBuilderUI::Awake() {
  for (std::size_t a = 0; a < _categoryItems.size(); ++a)
    if (_categoryItems[a].button)
      _categoryItems[a].button->onClick.AddListener([this, a] { Categories_Clicked(static_cast<int>(a)); });
  for (std::size_t i = 0; i < _subcategoryItems.size(); ++i)
    if (_subcategoryItems[i].button)
      _subcategoryItems[i].button->onClick.AddListener([this, i] { SubItems_Clicked(static_cast<int>(i)); });
  if (_arrowButton) _arrowButton->onClick.AddListener([this] { Arrow_Clicked(); });
  if (_cameraButton) _cameraButton->onClick.AddListener([this] { Camera_Clicked(); });
  if (_saveButton) _saveButton->onClick.AddListener([this] { Save_Clicked(); });
  if (_backButton) _backButton->onClick.AddListener([this] { Back_Clicked(); });
}

void SceneBuilderUI::OnEnable() {
  // Must run before the two calls below, because both look up the sprites by BackgroundIndex.
  if (DifferenceSetup() && _differenceMaker) _differenceMaker->Prepare();  // may change BackgroundIndex
  UpdateSubItems();
  InitializeCategoryButtonIcons();
  // The background setup and the difference setup both take this branch; only the first gets its
  // background picture here.
  if (!SavedSceneSetup()) {
    StartRoutine(DrawerAnimation());
    if (_sceneBgImage && !DifferenceSetup()) _sceneBgImage->sprite = GameManager::builder->GetCurrentSceneBackGround();
    Show(_arrowButton, true);
    Show(_saveButton, true);
    // Besides hiding the camera, this brings back the drawer and buttons through
    // EnableUIforScreenShot(true).
    ShowCamera(false);
    return;
  }
  const int index = GameManager::builder->SavedBGIndex;
  bgTexture = nullptr;
  // An index outside the store's slots leaves bgTexture null, which is logged below and gives an
  // empty background instead of a read past the array.
  if (index >= 0 && index < DownloadManager::kSceneSavedSlots)
    bgTexture = GameManager::download->texSceneSaved[static_cast<std::size_t>(index)];
  if (!bgTexture) engine::Log::Error("SceneBuilderUI: there is no saved scene " + std::to_string(index));
  if (_sceneBgImage)
    _sceneBgImage->sprite = bgTexture ? engine::Sprite::Create(bgTexture, glm::vec2(0.5f, 0.5f)) : nullptr;
  Show(_arrowButton, false);
  Show(_saveButton, false);
  Invoke([this] { EnableCamera(); }, kCameraDelay, "EnableCamera");
}

bool SceneBuilderUI::SavedSceneSetup() const {
  return GameManager::builder->IsSavedBackGroundGame && !GameManager::builder->IsDifferenceGame;
}

bool SceneBuilderUI::DifferenceSetup() const {
  return GameManager::builder->IsSavedBackGroundGame && GameManager::builder->IsDifferenceGame;
}

const SceneBuilderUI::SceneSprites* SceneBuilderUI::CurrentSceneSprites() const {
  const int index = GameManager::builder->BackgroundIndex;
  if (index < 0 || index >= static_cast<int>(_sceneSprites.size())) return nullptr;
  return &_sceneSprites[static_cast<std::size_t>(index)];
}

// [SECTION] Drawer

void SceneBuilderUI::UpdateSubItems() {
  // In the saved-scene setup the scene stays null, so category stays null too and the loop hides
  // every slot image.
  const SceneSprites* scene = SavedSceneSetup() ? nullptr : CurrentSceneSprites();
  const CategorySprites* category = nullptr;
  if (scene && currentCategory >= 0 && currentCategory < static_cast<int>(scene->categorySprites.size()))
    category = &scene->categorySprites[static_cast<std::size_t>(currentCategory)];
  for (std::size_t i = 0; i < _subcategoryItems.size(); ++i) {
    engine::Image* image = _subcategoryItems[i].image;
    if (!image) continue;
    // Slots beyond the category's stickers are hidden: with 5 slots and 3 stickers, slots 0 to 2
    // are filled and 3 and 4 disappear.
    const bool shown = category && i < category->categoryItems.size();
    if (shown) image->sprite = category->categoryItems[i].GetSprite();
    image->gameObject()->SetActive(shown);
  }
}

void SceneBuilderUI::InitializeCategoryButtonIcons() {
  const SceneSprites* scene = CurrentSceneSprites();
  // A background without sprites counts as zero categories, so all the category buttons are hidden
  // and scene is not dereferenced below.
  const std::size_t count = scene ? scene->categorySprites.size() : 0;
  for (std::size_t a = 0; a < _categoryItems.size(); ++a) {
    const CategoryItems& item = _categoryItems[a];
    const bool shown = a < count;
    Show(item.button, shown);
    if (shown && item.displayIcon) item.displayIcon->sprite = scene->categorySprites[a].categoryIcon.GetSprite();
  }
}

// Draws the chosen category's button at 0.9 of its size and resets the others to full size, so it
// can be called after any change of currentCategory.
void SceneBuilderUI::UpdateCategoryButtons() {
  for (std::size_t a = 0; a < _categoryItems.size(); ++a)
    if (_categoryItems[a].button)
      _categoryItems[a].button->rectTransform().localScale =
          glm::vec3(static_cast<int>(a) == currentCategory ? 0.9f : 1.0f);
}

// Moves the drawer and swaps the arrow picture from drawerState alone, so the flag must be changed
// before the call.
void SceneBuilderUI::UpdateDrawerState() {
  if (_drawer) engine::Tweens::LocalMoveX(_drawer, drawerState ? kDrawerAsideX : 0.0f, kDrawerSlideTime);
  if (_arrowBtnImage) _arrowBtnImage->sprite = drawerState ? _rightArrow : _leftArrow;
}

// Toggles the drawer twice, after 0.5 s and again 1 s later, so it ends in the state it started
// from. The pause is longer than the 0.35 s slide, which lets the first movement finish. Both
// steps go through Arrow_Clicked and so play the click sound.
engine::Routine SceneBuilderUI::DrawerAnimation() {
  co_await engine::WaitSeconds{0.5f};
  Arrow_Clicked();
  co_await engine::WaitSeconds{1.0f};
  Arrow_Clicked();
}

// [SECTION] Stickers

void SceneBuilderUI::OnlyEnableSelectedItemButtons(SceneBuilderItem* item) {
  // Stickers already being destroyed are skipped. A null item matches no sticker, so it hides the
  // controls of them all.
  for (SceneBuilderItem* sticker : AllSceneItems)
    if (sticker && !sticker->gameObject()->IsBeingDestroyed()) sticker->EnableSideAllButtons(sticker == item);
}

void SceneBuilderUI::DisableAllItemsSideButtons() {
  for (SceneBuilderItem* sticker : AllSceneItems)
    if (sticker) sticker->EnableSideAllButtons(false);
}

// [SECTION] Buttons

void SceneBuilderUI::Categories_Clicked(int index) {
  // Set first, because both update calls below read it.
  currentCategory = index;
  UpdateSubItems();
  UpdateCategoryButtons();
  PlayClickSound();
}

void SceneBuilderUI::SubItems_Clicked(int index) {
  if (index < 0 || index >= static_cast<int>(_subcategoryItems.size()) || !_sceneBgImage) return;
  const SubCategoryItems& slot = _subcategoryItems[static_cast<std::size_t>(index)];
  if (slot.button) GameManager::anim->PlayButtonTap(&slot.button->rectTransform(), 0.88f, 0.18f);
  // The sticker becomes a child of the background picture, the part of the screen that a save
  // captures.
  engine::GameObject* object = _sceneItemPrefab.Instantiate(*_sceneBgImage->gameObject());
  SceneBuilderItem* sticker = object ? object->GetComponent<SceneBuilderItem>() : nullptr;
  if (!sticker) {
    engine::Log::Error("SceneBuilderUI: the sticker template has no SceneBuilderItem");
    // Removes the unusable copy, which would otherwise stay on the background without being in
    // AllSceneItems.
    if (object) engine::Destroy(object);
    return;
  }
  // The slot already shows the right sprite from UpdateSubItems, so it is taken from there instead
  // of being looked up again.
  if (sticker->SceneItemImage() && slot.image) sticker->SceneItemImage()->sprite = slot.image->sprite;
  sticker->categoryIndex = currentCategory;
  // Slot i shows sticker i of the current category, so the slot's index is also the sticker's
  // index in the catalogue.
  sticker->itemIndex = index;
  // The sticker must be in the list before OnlyEnableSelectedItemButtons walks it, or its own
  // controls would not be switched on there.
  AllSceneItems.push_back(sticker);
  // The sticker uses this pointer to report a press and to leave the list when it is discarded.
  sticker->sceneBuilderUI = this;
  OnlyEnableSelectedItemButtons(sticker);
  PlayClickSound();
}

void SceneBuilderUI::Arrow_Clicked() {
  drawerState = !drawerState;
  UpdateDrawerState();
  PlayClickSound();
}

void SceneBuilderUI::Camera_Clicked() {
  ShowCamera(true);
  // The stickers' controls belong to the stickers and not to the drawer or the editor's buttons,
  // so ShowCamera does not hide them.
  DisableAllItemsSideButtons();
  PlayClickSound();
}

void SceneBuilderUI::Save_Clicked() {
  GameManager::aud->PlaySfxSound(kSaveSound, false);
  DisableAllItemsSideButtons();
  PlayClickSound();
  // The difference setup leaves the save to _differenceMaker and returns, so neither the capture
  // routine nor the flash below is started.
  if (DifferenceSetup()) {
    if (_differenceMaker) _differenceMaker->Save_Clicked();
    return;
  }
  StartRoutine(ScreenShotSceneBG());
  StartCameraFlash();
}

void SceneBuilderUI::Back_Clicked() {
  if (engine::World* world = gameObject()->GetWorld()) world->UnloadScene(kSceneName);
  GameManager::view->LoadView(LEVEL);
  PlayButtonFeedback(_backButton);
}

void SceneBuilderUI::EnableUIforScreenShot(bool value) {
  if (_drawer) _drawer->SetActive(value);
  Show(_backButton, value);
  // The camera button stays hidden in the difference setup and the save button in the saved-scene
  // setup, even when the other controls return.
  Show(_cameraButton, value && !DifferenceSetup());
  Show(_saveButton, value && !SavedSceneSetup());
}

void SceneBuilderUI::EnableCamera() { ShowCamera(true); }

// [SECTION] Camera

void SceneBuilderUI::ShowCamera(bool value) {
  if (!_camera) return;
  // Update compares this flag with the camera's real state, so each showing or hiding from the
  // editor has to go through here.
  cameraShown = value;
  _camera->gameObject()->SetActive(value);
  EnableUIforScreenShot(!value);
}

// Looks each frame for a camera that was shown but is no longer active. ShowCamera(false) clears
// cameraShown as well, so one closing is handled once.
void SceneBuilderUI::Update() {
  // The camera closes itself (its close button): the controls come back.
  if (cameraShown && _camera && !_camera->gameObject()->ActiveSelf()) ShowCamera(false);
}

void SceneBuilderUI::StartCameraFlash() {
  if (_camera) _camera->StartCameraFlash();
}

// [SECTION] Saving

engine::Routine SceneBuilderUI::ScreenShotSceneBG() {
  EnableUIforScreenShot(false);
  // Optional, so that the hold is taken only when there is a camera and can be released before the
  // routine ends.
  std::optional<SceneBuilderCamera::ScreenReadHold> noFlash;
  if (_camera) noFlash.emplace(_camera);
  // The controls were hidden just above; waiting for the end of the frame lets it be drawn without
  // them before the screen is read.
  co_await engine::EndOfFrame{};

  if (_bottomLeftSceneBGRef && _topRightSceneBGRef) {
    const glm::vec3 bl = _bottomLeftSceneBGRef->Rect().WorldPosition();
    const glm::vec3 tr = _topRightSceneBGRef->Rect().WorldPosition();
    // Width and height are the differences between the corners: markers at (40, 60) and (1040,
    // 660) give an area of 1000 by 600. Fractions of a pixel are cut off.
    const engine::RectInt area{static_cast<int>(bl.x), static_cast<int>(bl.y), static_cast<int>(tr.x - bl.x),
                               static_cast<int>(tr.y - bl.y)};
    screenShotTexture = engine::CaptureScreen(area);
  }
  noFlash.reset();
  co_await engine::EndOfFrame{};

  DownloadManager* download = GameManager::download;
  if (screenShotTexture) {
    download->UpdateCaptureTextureLength(kSavedScenesFolder);
    // True from ten stored scenes on. With exactly ten, one is deleted and one added, so the
    // number stays at ten.
    if (download->texSceneSavedLength > kMostSavedScenes - 1) {
      // The oldest scene goes, and the stickers kept for it with it.
      SceneLayout::ForgetSavedScene(1);
      download->DeleteImage(kSavedScenesFolder, 1);
    }
    download->SaveCapturedTexture(screenShotTexture, kSavedScenesFolder);
    SceneLayout::Of(*this).Save(*screenShotTexture);  // its stickers, to open it as a copy later
    // SceneChooserView::LoadSceneSavedImages skips its work while this is true; clearing it makes
    // the new scene appear there.
    download->allFetechedSceneSaved = false;
  } else {
    engine::Log::Error("SceneBuilderUI: the scene could not be captured; nothing is saved");
  }
  // Reached after a failed capture too, so the controls come back either way.
  EnableUIforScreenShot(true);
}
