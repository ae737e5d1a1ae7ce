#pragma once
// The level grid of the current mode: a thumbnail button per picture (built-in pictures at
// once, downloaded or stored ones as they arrive, refreshed about once a second), ticks on
// completed levels, locks on locked ones, the completion slider and the difficulty row.
// A free level starts the puzzle; a locked one opens the coin unlock pop-up.
//
// The thumbnails lie in pages of `levelsPerPage`, side by side under `_pagesRect`, `pageWidth`
// apart; the page arrows turn them and show only where there is a page to turn to. The grid
// opens on its first page whenever it is opened afresh (not when a pop-up over it closes).
// With `levelsPerRow` set, a page that is not full is centred: its short last row across, its
// rows up and down (the buttons' places in the layout are those of a full page).
//
// A button shows a small copy of its level's picture (LevelUI), made on worker threads for the
// levels of the current page and the pages beside it only, and put on the buttons at most
// `kThumbnailsPerFrame` a frame, so neither opening the grid nor turning a page holds a frame
// up with decodes or uploads. The whole picture is decoded when its level is played.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "core/AView.h"
#include "engine/gfx/Thumbnails.h"
#include "engine/scene/Routine.h"
#include "views/DifficultyButton.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Slider;
class Sprite;
class Text;
class Texture;
}  // namespace engine
class LevelUI;
class UnlockView;

class LevelView : public AView, public ICoinCounterView {
 public:
  static constexpr float kRefreshDelay = 1.0f;
  static constexpr float kCameraCheckDelay = 1.3f;
  static constexpr float kSceneChooserCheckDelay = 1.0f;
  static constexpr int kFiveDifficulties = 5;
  static constexpr float kCoinCountSeconds = 1.5f;    // the youngest age group sees difficulties 0..4
  static constexpr int kThumbnailsPerFrame = 4;       // copies newly put on buttons (uploaded) a frame
  static constexpr int kThumbnailFallbackSize = 256;  // pixels, when the icon has no size on screen

  // [SECTION] Scene data
  engine::Button* _modeButton = nullptr;
  engine::Button* _cameraButton = nullptr;
  engine::Button* _chooseSceneButton = nullptr;
  std::vector<LevelUI*> _levelButtons;  // entry k: level k, the k-th child of their parent
  std::vector<DifficultyButton> _difficultyButtons;
  std::shared_ptr<engine::Sprite> _selectedDifficulty;
  std::shared_ptr<engine::Sprite> _notSelecetedDifficulty;
  engine::Slider* _completionSlider = nullptr;
  engine::Text* _coinText = nullptr;
  engine::Text* _waitText = nullptr;
  engine::GameObject* _waitPanel = nullptr;
  engine::RectTransform* _pagesRect = nullptr;  // parent of the level buttons; moved to turn pages
  engine::Button* _previousPageButton = nullptr;
  engine::Button* _nextPageButton = nullptr;
  int levelsPerPage = 15;
  int levelsPerRow = 0;  // 0: the buttons stay where the layout put them
  float pageWidth = 0.0f;

  // [SECTION] State
  int currentPage = 0;
  std::vector<glm::vec2> homePositions;  // each button's place on a full page, taken once

  // [SECTION] Looked up before the first frame
  UnlockView* unlockView = nullptr;

  EView View() const override { return LEVEL; }
  EViewType Type() const override { return FULL; }
  void OnViewLoad() override;
  void OnViewReady() override;
  void OnViewUnLoad() override;
  void OnViewRemove() override;

  void Mode_Clicked();
  void CameraButton_Clicked();
  void ChooseScene_Clicked();
  void LevelButton_Clicked(int index);
  void DifficultyButton_Clicked(int index);
  void PreviousPage_Clicked();
  void NextPage_Clicked();

  // Shows page `page` (clamped to the pages that hold a shown level) and the arrows that lead on.
  void ShowPage(int page);
  // The last page holding a shown level (0 when none is shown).
  int LastPage() const;
  // Centres the shown buttons of every page that is not full (see levelsPerRow).
  void CentrePartialPages();

  void SetDifficulty(int difficulty);
  void Difficulty_Clicked(int index);
  void LoadLevel(int levelNumber);
  void GetLevelImages();
  void GetLevelImagesDailyReward();
  void AssignLevelValues(int index, std::shared_ptr<engine::Texture> texture, bool isLocked);
  void LevelCompletionTickIcon(int i);
  void UpdateCoinText();
  // Counts the coin counter up (or down) from what it shows to the saved coins.
  void CountCoinsUp() override;
  void UpdateCameraButton();
  void UpdateSceneChooserButton();
  void UpdateDifficultyColor();
  void UpdateDifficultyShow();
  void UpdateCompletionSlider();
  void CheckEnableCameraGalleryView();
  void CheckEnableSceneChooser();
  void HideLevelUI(int index);
  engine::Routine GetLevelImagesRepeating(float delay);

  // The copies being made or waiting to be put on a button.
  int PendingThumbnails() const { return thumbnails.Pending(); }
  // Blocks until the worker threads are idle (tests, tools); the next frame hands the copies on.
  void WaitForThumbnails() { thumbnails.WaitForWorkers(); }

 protected:
  void Awake() override;
  void Update() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool IsShown(int index) const;
  void StopRefresh();
  // Asks for the copies the current page and its neighbours lack, and puts the made ones on
  // their buttons (the current page first), kThumbnailsPerFrame at most.
  void FeedThumbnails();
  void RequestThumbnail(int index);
  void ThumbnailMade(int index, const std::shared_ptr<engine::Texture>& picture,
                     std::shared_ptr<engine::Texture> thumbnail);
  engine::Thumbnails thumbnails;
  engine::Routine CountCoins(float time);
  engine::RoutineHandle refresh{};
  engine::RoutineHandle coinCount{};
  engine::InvokeHandle cameraCheck;
  engine::InvokeHandle sceneChooserCheck;
};
