#pragma once
// The screen in which a level is played (EView GAME, FULL). It holds the back, hint, replay and
// next buttons and a loading overlay; the playing surface is a game scene loaded on top of the
// interface: "Game" for a jigsaw, "Spot" for spot-the-difference.
//
// Each time it is shown: the overlay goes on, replay and next are hidden, and 2 s later the
// game scene is (re)loaded and the generator cuts LevelManager::CurrentSprite afresh, or puts
// back the board the child left half done on that level (a replay always cuts afresh). Closing
// the screen destroys the puzzle object.
#include <memory>

#include "core/AView.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine
class GameSceneRefernces;
class PuzzleGenerator_Runtime;

// The coin unlock pop-up's part in the hint: the game screen marks it as the hint's panel
// before opening it.
class IHintUnlockView {
 public:
  virtual ~IHintUnlockView() = default;
  virtual void SetIsHintPanel(bool value) = 0;
};

class DifferenceImages;
class RefusalSign;

class GameView : public AView, public IMissionCompletedView {
 public:
  static constexpr float kLoadDelay = 2.0f;  // seconds from being shown to the scene load
  static constexpr const char* kJigsawScene = "Game";
  static constexpr const char* kSpotScene = "Spot";

  // [SECTION] Scene data
  PuzzleGenerator_Runtime* _puzzleGenerator = nullptr;  // replaced at each jigsaw load
  engine::Button* _hintButton = nullptr;
  engine::Button* _backButton = nullptr;
  engine::Button* _restartButton = nullptr;
  engine::Button* _nextButton = nullptr;
  engine::Image* _hintButtonImage = nullptr;
  std::shared_ptr<engine::Sprite> _showingHint;
  std::shared_ptr<engine::Sprite> _notShowingHint;
  engine::GameObject* _loading = nullptr;
  // On the hint button: refuses a hint on a board with nothing left to ring (nothing is sold).
  RefusalSign* _hintRefusal = nullptr;

  // [SECTION] State
  GameSceneRefernces* gameSceneReferences = nullptr;  // of the loaded "Game" scene
  engine::GameObject* spotSceneReferences = nullptr;  // "References" of the loaded "Spot" scene
  AView* unlockView = nullptr;                        // the screen registered as UNLOCK
  bool isShowingHint = false;
  // True from the completion of the puzzle (MissionCompleted) until the next game starts
  // (InitializeGame): the hint button stays hidden, whatever pop-up closes over the screen.
  bool puzzleCompleted = false;

  EView View() const override { return GAME; }
  EViewType Type() const override { return FULL; }

  void InitializeGame();
  void EnablePostPlayButtons(bool value);
  void EnableLoading(bool value);
  void LoadGame();
  void UnloadGamesScenes();
  void MissionCompleted() override;
  void ToggleHint() { isShowingHint = !isShowingHint; }
  void ClearLevel();
  void UpdateHintButtonUI();
  void EnableJigsawHintBG();

  // A hint was paid for in the coin unlock pop-up: on a spot-the-difference board it rings one
  // difference not yet found.
  void HintBought();

  void Hint_Clicked();
  void Back_Clicked();
  void Replay_Clicked();
  void Next_Clicked();

  void OnViewLoad() override;
  void OnViewReady() override;
  void OnViewRemove() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  DifferenceImages* SpotBoard() const;
  void CallLoadGame(float delaySeconds);
  engine::Routine LoadGameScene();
  // Unloads the scene when it is loaded and forgets what pointed into it.
  engine::AsyncOperationPtr UnloadGameScene(const char* name);
  void TapButton(engine::Button* button);
  // Shows the hint button while the puzzle is in play, hides it once completed.
  void ShowHintButton();
  bool bound = false;
};
