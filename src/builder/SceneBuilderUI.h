#pragma once
// The scene builder's editor, inside the "SceneBuilder" scene: the background, the drawer with
// category buttons and sticker slots, the stickers placed so far and the back, camera, save and
// drawer-arrow buttons.
//
// Two setups, chosen through SceneBuilderManager before the scene loads:
//   background setup   one of the builder's backgrounds (BackgroundIndex); stickers can be
//                      added and the scene saved; the camera opens on request; the drawer
//                      shows its hint (out and back) once per load;
//   saved-scene setup  a scene saved earlier (SavedBGIndex into the image store's saved
//                      scenes); no slots, no save, no arrow; the camera opens by itself 0.8 s
//                      after the editor is shown.
// The editor sits on an object that stays shown for the whole life of the scene (its routines
// live there); the controls below it are shown and hidden around it.
//
// The camera: the camera button (or, in the saved-scene setup, the delay) shows it over the
// scene. While it is shown the editor's controls (drawer, back, camera, save) are hidden, so
// they never lie under the camera's frame and never end up in its picture; they come back when
// the camera is closed.
//
// Saving: the controls and the stickers' side buttons are hidden, and at the end of that frame
// the background's rectangle (between the two corner markers, in screen pixels) is read into a
// picture. It becomes the newest saved scene of image-store folder 22, the oldest going first
// when ten are stored already. The camera's white flash marks the save; it shows only after
// the picture is read.
#include <memory>
#include <vector>

#include "builder/SceneSprites.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Prefab.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Texture;
}  // namespace engine
class SceneBuilderCamera;
class SceneBuilderItem;
class SceneDifferenceMaker;

class SceneBuilderUI : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "SceneBuilder";
  static constexpr int kSavedScenesFolder = 22;
  static constexpr int kMostSavedScenes = 10;
  static constexpr float kDrawerAsideX = -120.0f;
  static constexpr float kDrawerSlideTime = 0.35f;
  static constexpr float kCameraDelay = 0.8f;
  static constexpr int kSaveSound = 8;

  using SceneSprites = ::SceneSprites;  // one per background: its categories and stickers

  // One sticker slot of the drawer: its button and the image showing the sticker.
  struct SubCategoryItems {
    engine::Button* button = nullptr;
    engine::Image* image = nullptr;
  };
  // One category button: its button, its card and the category's icon.
  struct CategoryItems {
    engine::Button* button = nullptr;
    engine::Image* image = nullptr;
    engine::Image* displayIcon = nullptr;
  };

  // [SECTION] State
  std::vector<SceneBuilderItem*> AllSceneItems;  // stickers placed, in order of creation
  bool drawerState = false;                      // false: drawer at home; true: slid aside
  int currentCategory = 0;
  std::shared_ptr<engine::Texture> screenShotTexture;  // the last saved capture
  std::shared_ptr<engine::Texture> bgTexture;          // the saved scene of the saved-scene setup

  // [SECTION] Scene references
  std::vector<SubCategoryItems> _subcategoryItems;  // slot i shows sticker i of the category
  std::vector<CategoryItems> _categoryItems;        // button a stands for category a
  std::vector<SceneSprites> _sceneSprites;          // by background index
  engine::Image* _sceneBgImage = nullptr;           // the background; stickers are its children
  engine::Button* _backButton = nullptr;
  engine::Button* _cameraButton = nullptr;
  engine::Button* _saveButton = nullptr;
  engine::Button* _arrowButton = nullptr;
  engine::Image* _arrowBtnImage = nullptr;
  std::shared_ptr<engine::Sprite> _leftArrow;   // drawer at home
  std::shared_ptr<engine::Sprite> _rightArrow;  // drawer aside
  engine::GameObject* _drawer = nullptr;
  engine::GameObject* _bottomLeftSceneBGRef = nullptr;  // on the background's corners; world
  engine::GameObject* _topRightSceneBGRef = nullptr;    // positions are screen pixels
  engine::Prefab _sceneItemPrefab;                      // the sticker template
  SceneBuilderCamera* _camera = nullptr;                // may be missing: every use checks
  SceneDifferenceMaker* _differenceMaker = nullptr;     // the difference setup's save

  // [SECTION] Button handlers (bound when the editor wakes)
  void Categories_Clicked(int index);
  void SubItems_Clicked(int index);
  void Arrow_Clicked();
  void Camera_Clicked();
  void Save_Clicked();
  void Back_Clicked();

  // [SECTION] Operations
  void UpdateSubItems();
  void InitializeCategoryButtonIcons();
  void UpdateCategoryButtons();
  void UpdateDrawerState();
  void OnlyEnableSelectedItemButtons(SceneBuilderItem* item);
  void DisableAllItemsSideButtons();
  // The difference setup: a saved scene opened as a copy to make differences of
  // (SceneDifferenceMaker): stickers as in the background setup, no camera, and the save makes
  // the pair.
  bool DifferenceSetup() const;
  // Shows or hides the drawer, back, camera and save (save not in the saved-scene setup, camera
  // not in the difference setup).
  void EnableUIforScreenShot(bool value);
  void EnableCamera();

  engine::Routine DrawerAnimation();
  engine::Routine ScreenShotSceneBG();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  bool cameraShown = false;  // the camera as the editor last showed it; its close is noticed in Update

  bool SavedSceneSetup() const;
  // The categories of the current background (null when it has none).
  const SceneSprites* CurrentSceneSprites() const;
  void ShowCamera(bool value);
  void StartCameraFlash();
};
