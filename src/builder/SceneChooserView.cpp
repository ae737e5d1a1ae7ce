/*
 * Lets the player pick a background or a saved scene and opens the editor on it. A tap writes the
 * choice into SceneBuilderManager first and loads the builder scene second, because the editor
 * reads those fields when it is enabled. A locked background leads to the unlock view instead.
 * Thumbnails are made one at a time from Update, while saved entries are rebuilt when the view is
 * ready, but only if the image store is marked as out of date.
 */
#include "builder/SceneChooserView.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "builder/SceneBackGround.h"
#include "builder/SceneBuilderManager.h"
#include "builder/UnlockSceneView.h"
#include "content/DownloadManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LocalizedLabels.h"
#include "core/ViewManager.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {
// The open tab's button is drawn smaller than the other one, like a pressed button.
constexpr float kOpenTabScale = 0.9f;

void SetScale(engine::Button* button, float scale) {
  if (button) button->rectTransform().localScale = {scale, scale, scale};
}
}  // namespace

// [SECTION] Lifecycle

void SceneChooserView::Awake() {
  for (std::size_t i = 0; i < _sceneBackGrounds.size(); ++i) {
    // Captured by value in the listener; the entry's position in the list is the background index
    // passed on to the builder.
    const int index = static_cast<int>(i);
    if (_sceneBackGrounds[i] && _sceneBackGrounds[i]->button)
      _sceneBackGrounds[i]->button->onClick.AddListener([this, index] { ChoosableBackGround_Clicked(index); });
  }
  if (_closeButton) _closeButton->onClick.AddListener([this] { Close_Clicked(); });
  if (_savedButton) _savedButton->onClick.AddListener([this] { Saved_Clicked(); });
  if (_chooseButton) _chooseButton->onClick.AddListener([this] { ChooseClicked(); });
  if (_previousPageButton) _previousPageButton->onClick.AddListener([this] { TurnChoosePage(-1); });
  if (_nextPageButton) _nextPageButton->onClick.AddListener([this] { TurnChoosePage(1); });
  // One flag per entry, needed before the first Update: MakeNextThumbnail also stops at this
  // vector's size.
  thumbnailFailed.assign(_sceneBackGrounds.size(), false);
  // A step of 0 changes no page but sets which page and which arrows are visible.
  TurnChoosePage(0);
}

void SceneChooserView::Update() { MakeNextThumbnail(); }

void SceneChooserView::OnViewLoad() {
  AView::OnViewLoad();
  // Fetched on each load and kept, so that a tap on a locked background can hand over its picture.
  unlockSceneView = GameManager::view->GetView<UnlockSceneView>(UNLOCK_SCENE);
  if (_savedPanel) _savedPanel->SetActive(false);
  if (_choosePanel) _choosePanel->SetActive(true);
  ScaleChooseAndSavedButton(1);
  UpdateBackGroundLock();
}

void SceneChooserView::OnViewReady() {
  LoadSceneSavedImages();
  AView::OnViewReady();
}

// [SECTION] Pages of backgrounds

void SceneChooserView::TurnChoosePage(int by) {
  // Held at 0 or more, so the clamp below has a valid range even without pages. With 3 pages last
  // is 2, and a step on from page 2 stays there.
  const int last = std::max(0, static_cast<int>(_choosePages.size()) - 1);
  choosePage = std::clamp(choosePage + by, 0, last);
  for (std::size_t p = 0; p < _choosePages.size(); ++p) _choosePages[p]->SetActive(static_cast<int>(p) == choosePage);
  if (_previousPageButton) _previousPageButton->gameObject()->SetActive(choosePage > 0);
  if (_nextPageButton) _nextPageButton->gameObject()->SetActive(choosePage + 1 < static_cast<int>(_choosePages.size()));
}

// Makes at most one thumbnail per call, which spreads the scaling work over several frames.
// Entries on hidden pages are passed over until their page is shown.
void SceneChooserView::MakeNextThumbnail() {
  if (!_choosePanel || !_choosePanel->ActiveInHierarchy()) return;
  SceneBuilderManager* builder = GameManager::builder;
  for (std::size_t i = 0; i < _sceneBackGrounds.size() && i < thumbnailFailed.size(); ++i) {
    SceneBackGround* entry = _sceneBackGrounds[i];
    // Entries that have a texture or have failed once are finished, so the loop moves on to the
    // next one.
    if (!entry || !entry->displayImage || entry->displayImage->texture || thumbnailFailed[i]) continue;
    if (!entry->gameObject()->ActiveInHierarchy()) continue;
    // The full picture is held only by this local pointer here, so the view itself keeps nothing
    // but the small texture.
    std::shared_ptr<engine::Sprite> full =
        i < builder->_bgSprites.size() ? builder->_bgSprites[i].GetSprite() : nullptr;
    entry->displayImage->texture =
        full ? DownloadManager::CompressTexture(full->texture(), kThumbnailWidth, kThumbnailHeight) : nullptr;
    // Without this mark a picture that cannot be made would be tried again every frame, and the
    // return below would keep later entries from getting their turn.
    thumbnailFailed[i] = !entry->displayImage->texture;
    return;
  }
}

// [SECTION] Choosing

void SceneChooserView::ChoosableBackGround_Clicked(int index) {
  PlayClickSound();
  SceneBuilderManager& builder = *GameManager::builder;
  // Written before the lock is checked, so the choice is in place for a locked background as well.
  builder.BackgroundIndex = index;
  builder.IsSavedBackGroundGame = false;
  builder.IsDifferenceGame = false;
  if (IsBackGroundLocked(index)) {
    if (unlockSceneView) {
      const SceneBackGround* entry =
          index >= 0 && static_cast<std::size_t>(index) < _sceneBackGrounds.size() ? _sceneBackGrounds[index] : nullptr;
      // The thumbnail may not be made yet; the unlock view then gets null.
      unlockSceneView->CurrentSceneBG = entry && entry->displayImage ? entry->displayImage->texture : nullptr;
    }
    GameManager::view->LoadView(UNLOCK_SCENE);
    return;
  }
  LoadSceneBuilder();
  GameManager::view->RemovePopUpView(true);
}

// Opens a saved scene for viewing: the saved flag without the difference flag is what
// SceneBuilderUI treats as its saved-scene setup.
void SceneChooserView::SavedBackGround_Clicked(int index) {
  PlayClickSound();
  SceneBuilderManager& builder = *GameManager::builder;
  builder.IsSavedBackGroundGame = true;
  builder.IsDifferenceGame = false;
  builder.SavedBGIndex = index;
  LoadSceneBuilder();
  GameManager::view->RemovePopUpView(true);
}

void SceneChooserView::MakeDifferences_Clicked(int index) {
  PlayClickSound();
  SceneBuilderManager& builder = *GameManager::builder;
  builder.IsSavedBackGroundGame = true;
  // With both flags set, the editor opens in its difference setup, where stickers can be added to
  // the saved scene.
  builder.IsDifferenceGame = true;
  builder.SavedBGIndex = index;
  LoadSceneBuilder();
  GameManager::view->RemovePopUpView(true);
}

void SceneChooserView::LoadSceneBuilder() {
  engine::World* world = gameObject()->GetWorld();
  if (!world) return;
  if (!world->IsSceneRegistered(kSceneBuilderScene)) {
    engine::Log::Error(std::string("SceneChooserView: the scene ") + kSceneBuilderScene + " is not registered");
    return;
  }
  // Keeps a second tap from adding another copy of the editor beside one that is already loaded.
  if (world->GetScene(kSceneBuilderScene)) {
    engine::Log::Error(std::string("SceneChooserView: the scene ") + kSceneBuilderScene + " is already loaded");
    return;
  }
  world->LoadSceneAdditive(kSceneBuilderScene);
}

void SceneChooserView::Close_Clicked() {
  GameManager::view->RemovePopUpView(false);
  PlayClickSound();
}

// [SECTION] Tabs

void SceneChooserView::ChooseClicked() {
  PlayClickSound();
  if (_choosePanel) _choosePanel->SetActive(true);
  if (_savedPanel) _savedPanel->SetActive(false);
  ScaleChooseAndSavedButton(1);
}

void SceneChooserView::Saved_Clicked() {
  PlayClickSound();
  if (_savedPanel) _savedPanel->SetActive(true);
  if (_choosePanel) _choosePanel->SetActive(false);
  ScaleChooseAndSavedButton(2);
}

// Takes 1 for the backgrounds tab and 2 for the saved tab; any other value leaves both buttons as
// they are.
void SceneChooserView::ScaleChooseAndSavedButton(int i) {
  if (i == 1) {
    SetScale(_chooseButton, kOpenTabScale);
    SetScale(_savedButton, 1.0f);
  } else if (i == 2) {
    SetScale(_chooseButton, 1.0f);
    SetScale(_savedButton, kOpenTabScale);
  }
}

// [SECTION] Locks

bool SceneChooserView::IsBackGroundLocked(int index) {
  // The first background is open whatever the save contains, so there is always one to build on.
  if (index == 0) return false;
  const auto& locks = GameManager::data->gameData.sceneBackGroundLocked;
  // A background without a flag in the save counts as locked: with 20 flags, index 20 is locked.
  // The test also guards the read below.
  if (!locks || index < 0 || static_cast<std::size_t>(index) >= locks->size()) return true;
  return (*locks)[static_cast<std::size_t>(index)];
}

// Sets each lock picture on or off from the saved flags; OnViewLoad calls it, so the locks are
// current whenever the view loads.
void SceneChooserView::UpdateBackGroundLock() {
  for (std::size_t i = 0; i < _sceneBackGrounds.size(); ++i) {
    SceneBackGround* entry = _sceneBackGrounds[i];
    if (entry && entry->lockImage) entry->lockImage->gameObject()->SetActive(IsBackGroundLocked(static_cast<int>(i)));
  }
}

// [SECTION] Saved scenes

void SceneChooserView::LoadSceneSavedImages() {
  DownloadManager* download = GameManager::download;
  // Nothing has changed since the last fetch, so the entries already built are kept.
  if (download->allFetechedSceneSaved) return;
  // AddSavedEntry only adds, so the old entries have to go first or each scene would be listed
  // twice.
  DestroyAllSavedImages();
  download->DownloadImagesOfSceneSaved(DownloadManager::kSceneSavedFolder, [this] {
    DownloadManager& store = *GameManager::download;
    // Entries are built inside the callback because their number and pictures come from the store
    // that the download fills.
    for (int k = 0; k < store.texSceneSavedLength; ++k) AddSavedEntry(k);
  });
}

// Counting upwards relies on Destroy leaving the children in place for the moment; if they left
// the parent at once, the indices would shift and every second child would be missed.
void SceneChooserView::DestroyAllSavedImages() {
  if (!_savedSpawnParent) return;
  for (std::size_t i = 0; i < _savedSpawnParent->ChildCount(); ++i) engine::Destroy(_savedSpawnParent->Child(i));
}

void SceneChooserView::AddSavedEntry(int index) {
  if (!_savedSpawnParent) return;
  engine::GameObject* copy = _sceneBGPrefab.Instantiate(*_savedSpawnParent);
  if (!copy) return;
  auto* entry = copy->GetComponent<SceneBackGround>();
  if (!entry) {
    engine::Log::Error("SceneChooserView: the saved-scene template has no SceneBackGround");
    return;
  }
  // At least one column, since the lines below divide by it.
  const int columns = std::max(_savedColumns, 1);
  // Rounds up so that a part-filled row counts: 7 scenes in 3 columns give (7 + 2) / 3 = 3 rows.
  const int rows = (GameManager::download->texSceneSavedLength + columns - 1) / columns;
  // With fewer scenes than columns only the used ones count, so 2 scenes in a 3-column grid are
  // still centred.
  const int usedColumns = std::min(columns, GameManager::download->texSceneSavedLength);
  const int column = index % columns, row = index / columns;
  // Centres the grid on the parent. With 7 scenes in 3 columns, index 5 is column 2, row 1, which
  // gives one step in x and 0 in y. A part-filled last row keeps to the columns and is not centred
  // by itself.
  copy->Rect().anchoredPosition = {_savedCellStep.x * (static_cast<float>(column) - (usedColumns - 1) / 2.0f),
                                   _savedCellStep.y * ((rows - 1) / 2.0f - static_cast<float>(row))};
  if (entry->lockImage) entry->lockImage->gameObject()->SetActive(false);
  if (entry->displayImage)
    entry->displayImage->texture = GameManager::download->texSceneSaved[static_cast<std::size_t>(index)];
  // The two buttons of an entry open the same scene in different setups: this one to view it, the
  // next to make differences in a copy.
  if (entry->button) entry->button->onClick.AddListener([this, index] { SavedBackGround_Clicked(index); });
  if (entry->spotButton) entry->spotButton->onClick.AddListener([this, index] { MakeDifferences_Clicked(index); });
}
