#pragma once
// The scene chooser (EView SCENE_CHOOSER, POPUP): the way into the scene builder, over the
// builder's level grid. Two tabs: the builder's backgrounds (locked ones with a padlock) and the
// scenes saved earlier, oldest first.
//
// A free background, or a saved scene, starts loading the "SceneBuilder" scene with the
// choices set in SceneBuilderManager and closes the chooser in the same step (the grid below
// reloads). A locked background sets BackgroundIndex first, then opens the unlock pop-up with
// that entry's picture; once it is paid, the chooser reloads without the padlock.
//
// The backgrounds lie on pages (_choosePages) turned by the two arrows, which show only where
// there is another page; the open page is kept from one opening to the next. A background's
// picture is a small copy of the builder's, made one per frame and only for the entries shown,
// so opening the chooser never decodes every background at once.
//
// The saved-scene entries are built from the image store when the chooser becomes ready and
// kept until the builder saves a new scene (which clears allFetechedSceneSaved).
#include <glm/vec2.hpp>
#include <vector>

#include "core/AView.h"
#include "engine/scene/Prefab.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class SceneBackGround;
class UnlockSceneView;

class SceneChooserView : public AView {
 public:
  static constexpr const char* kSceneBuilderScene = "SceneBuilder";

  // [SECTION] Scene data
  engine::Button* _closeButton = nullptr;
  engine::Button* _chooseButton = nullptr;
  engine::Button* _savedButton = nullptr;
  std::vector<SceneBackGround*> _sceneBackGrounds;  // entry i: background i of the builder
  engine::GameObject* _choosePanel = nullptr;
  std::vector<engine::GameObject*> _choosePages;  // children of _choosePanel, one shown at a time
  engine::Button* _previousPageButton = nullptr;
  engine::Button* _nextPageButton = nullptr;
  engine::GameObject* _savedPanel = nullptr;
  engine::GameObject* _savedSpawnParent = nullptr;  // holds the saved-scene entries only
  engine::Prefab _sceneBGPrefab;                    // a saved-scene entry: a SceneBackGround on its root
  // Where saved entry k sits in _savedSpawnParent: rows of _savedColumns from the top left,
  // _savedCellStep apart, the grid centred.
  int _savedColumns = 4;
  glm::vec2 _savedCellStep{320.0f, 190.0f};

  // [SECTION] Looked up at every load
  UnlockSceneView* unlockSceneView = nullptr;

  EView View() const override { return SCENE_CHOOSER; }
  EViewType Type() const override { return POPUP; }
  void OnViewLoad() override;
  void OnViewReady() override;

  void ChoosableBackGround_Clicked(int index);
  void SavedBackGround_Clicked(int index);
  // Saved scene `index` opens as a copy in the editor, to make a spot-the-difference level of it.
  void MakeDifferences_Clicked(int index);
  void Close_Clicked();
  void ChooseClicked();
  void Saved_Clicked();
  void ScaleChooseAndSavedButton(int i);
  void UpdateBackGroundLock();
  void LoadSceneSavedImages();
  void DestroyAllSavedImages();
  // Starts loading "SceneBuilder" over the interface; the load completes on a later frame.
  void LoadSceneBuilder();

  // Opens the page `by` pages on from the open one (kept within the pages) and shows the arrows
  // that lead somewhere.
  void TurnChoosePage(int by);
  // The small copies of the backgrounds: 400 × 225 keeps 16:9 and stays sharp at the unlock
  // pop-up's size (about 360 KB each).
  static constexpr int kThumbnailWidth = 400;
  static constexpr int kThumbnailHeight = 225;

  // Whether background `index` is locked in the save (an index the save has no flag for is
  // locked, except the first background, which is always free).
  static bool IsBackGroundLocked(int index);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void AddSavedEntry(int index);
  // Makes the picture of the first shown background entry that has none yet.
  void MakeNextThumbnail();

  int choosePage = 0;
  std::vector<bool> thumbnailFailed;  // by background: logged by the loader, not retried each frame
};
