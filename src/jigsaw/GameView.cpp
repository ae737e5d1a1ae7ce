/*
 * Takes a level from the opening of the screen to its removal. InitializeGame prepares the screen
 * and arms a delayed LoadGame, whose routine removes any earlier game scene, loads the one for the
 * current mode and, for a jigsaw, hands the generator its picture. Pointers into a game scene hold
 * only from that load until UnloadGameScene, which clears them, so their users test for null. The
 * hint's state lives in this view rather than in the scene, and is applied again whenever a scene
 * or the screen becomes ready.
 */
#include "jigsaw/GameView.h"

#include <string>
#include <string_view>

#include "core/AnimationManager.h"
#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/RefusalSign.h"
#include "core/ViewManager.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "jigsaw/BoardRecord.h"
#include "jigsaw/GameSceneRefernces.h"
#include "jigsaw/PuzzleGenerator_Runtime.h"
#include "progress/LevelManager.h"
#include "spotdiff/DifferenceImages.h"
#include "spotdiff/SpotSceneReferences.h"

namespace {
// Tells the mode of the current level, not which scene is loaded; the two can differ while levels
// change, so LoadGameScene unloads both scenes.
bool InDifferenceMode() { return GameManager::level->CurrentMode == DIFFERENCE; }
}  // namespace

void GameView::Awake() {
  if (bound) return;
  bound = true;
  if (_backButton) _backButton->onClick.AddListener([this] { Back_Clicked(); });
  if (_hintButton) _hintButton->onClick.AddListener([this] { Hint_Clicked(); });
  if (_restartButton) _restartButton->onClick.AddListener([this] { Replay_Clicked(); });
  if (_nextButton) _nextButton->onClick.AddListener([this] { Next_Clicked(); });
}

void GameView::Start() {
  const ViewManager& views = *GameManager::view;
  auto found = views.Views().find(UNLOCK);
  if (found != views.Views().end()) unlockView = found->second;
}

void GameView::OnEnable() { InitializeGame(); }

// Runs when the screen is enabled, on a replay and from NextPuzzleView. The picture is read only
// when the delayed load runs, so the level may still be chosen after this call, as NextPuzzleView
// does.
void GameView::InitializeGame() {
  EnableLoading(true);
  EnablePostPlayButtons(false);
  // A replay on the open screen gets back the hint button that the completion hid; a screen
  // still opening shows it at its ready step.
  puzzleCompleted = false;
  if (GameManager::view->CurrentView() == this) ShowHintButton();
  CallLoadGame(kLoadDelay);
}

void GameView::ShowHintButton() {
  if (_hintButton) _hintButton->gameObject()->SetActive(!puzzleCompleted);
}

void GameView::CallLoadGame(float delaySeconds) {
  // Keeps a single load pending, timed from the latest call: calls at 0 s and 0.5 s give one load
  // at 2.5 s, not two that would unload each other's scene.
  CancelInvoke("LoadGame");
  Invoke([this] { LoadGame(); }, delaySeconds, "LoadGame");
}

void GameView::EnablePostPlayButtons(bool value) {
  if (_restartButton) _restartButton->gameObject()->SetActive(value);
  if (_nextButton) _nextButton->gameObject()->SetActive(value);
}

void GameView::EnableLoading(bool value) {
  if (_loading) _loading->SetActive(value);
}

void GameView::LoadGame() {
  EnableLoading(false);
  StartRoutine(LoadGameScene());
}

engine::AsyncOperationPtr GameView::UnloadGameScene(const char* name) {
  engine::World* world = gameObject()->GetWorld();
  // Null means there is nothing to wait for; LoadGameScene tests for it before awaiting.
  if (!world || !world->GetScene(name)) return nullptr;
  if (std::string_view(name) == kJigsawScene) {
    // Left in the middle (back, another level): the board as the child leaves it.
    if (_puzzleGenerator) _puzzleGenerator->KeepBoard();
    // GameEndView and NextPuzzleView reach the puzzle through this pointer, so it must not outlive
    // the scene. A different generator registered there is left alone.
    if (GameManager::level->PuzzleGenerator == _puzzleGenerator) GameManager::level->PuzzleGenerator = nullptr;
    _puzzleGenerator = nullptr;
    gameSceneReferences = nullptr;
  } else {
    spotSceneReferences = nullptr;
  }
  return world->UnloadScene(name);
}

void GameView::UnloadGamesScenes() {
  UnloadGameScene(kJigsawScene);
  UnloadGameScene(kSpotScene);
}

engine::Routine GameView::LoadGameScene() {
  engine::World* world = gameObject()->GetWorld();
  if (!world) co_return;
  // A scene still loaded (a new level chosen over a finished one) must be gone before it can
  // be loaded again.
  engine::AsyncOperationPtr jigsawGone = UnloadGameScene(kJigsawScene);
  // Both unloads are requested before either is awaited, so neither has to wait for the other to
  // begin.
  engine::AsyncOperationPtr spotGone = UnloadGameScene(kSpotScene);
  if (jigsawGone) co_await jigsawGone;
  if (spotGone) co_await spotGone;

  const bool spot = InDifferenceMode();
  const char* name = spot ? kSpotScene : kJigsawScene;
  engine::AsyncOperationPtr load = world->LoadSceneAdditive(name);
  co_await load;
  engine::Scene* scene = world->GetScene(name);
  if (!load->Succeeded() || !scene) {
    engine::Log::Error(std::string("GameView: the scene ") + name + " did not load");
    co_return;
  }
  engine::GameObject* references = scene->Root().Find(GameSceneRefernces::kObjectName);
  if (spot) {
    // A spot-the-difference scene needs no generator; SpotBoard finds its board from this object
    // when a hint is asked for.
    spotSceneReferences = references;
    co_return;
  }
  gameSceneReferences = references ? references->GetComponent<GameSceneRefernces>() : nullptr;
  if (!gameSceneReferences || !gameSceneReferences->PuzzleGenerator()) {
    engine::Log::Error("GameView: the jigsaw scene has no References with a generator");
    co_return;
  }
  _puzzleGenerator = gameSceneReferences->PuzzleGenerator();
  LevelManager& levels = *GameManager::level;
  levels.PuzzleGenerator = _puzzleGenerator;
  _puzzleGenerator->gameObject()->SetActive(true);
  // The picture has to be in place before the generation starts on the next line.
  _puzzleGenerator->spriteToCut = levels.CurrentSprite;
  _puzzleGenerator->InitializePuzzleGeneration();
  // OnViewReady may have run before this scene existed, when there was no hint picture to switch,
  // so the state is applied again here.
  UpdateHintButtonUI();
  EnableJigsawHintBG();
}

void GameView::MissionCompleted() {
  // Set first, because ShowHintButton reads it to decide.
  puzzleCompleted = true;
  ShowHintButton();
}

void GameView::ClearLevel() {
  if (InDifferenceMode() || !_puzzleGenerator) return;
  if (engine::GameObject* puzzle = _puzzleGenerator->puzzleRect) {
    // The board is kept while its pieces still exist. Clearing `puzzleRect` afterwards makes a
    // second ClearLevel do nothing; the scene itself stays loaded until UnloadGameScene.
    _puzzleGenerator->KeepBoard();
    engine::Destroy(puzzle);
    _puzzleGenerator->puzzleRect = nullptr;
  }
}

void GameView::UpdateHintButtonUI() {
  if (_hintButtonImage) _hintButtonImage->sprite = isShowingHint ? _showingHint : _notShowingHint;
}

void GameView::EnableJigsawHintBG() {
  if (gameSceneReferences) gameSceneReferences->EnableHint(isShowingHint);
}

void GameView::TapButton(engine::Button* button) {
  if (button) GameManager::anim->PlayButtonTap(&button->gameObject()->Rect(), 0.88f, 0.18f);
}

// The board of the loaded "Spot" scene; none before it has loaded.
DifferenceImages* GameView::SpotBoard() const {
  if (!spotSceneReferences) return nullptr;
  auto* references = spotSceneReferences->GetComponent<SpotSceneReferences>();
  return references ? references->board : nullptr;
}

void GameView::Hint_Clicked() {
  LevelManager* levels = GameManager::level;
  if (InDifferenceMode()) {
    DifferenceImages* board = SpotBoard();
    if (!board || !board->HasHintToShow()) {  // every difference left is ringed already
      if (_hintRefusal) _hintRefusal->Show();
      TapButton(_hintButton);
      return;
    }
  }
  // In spot-the-difference each hint goes through the unlock pop-up and comes back as HintBought.
  // A jigsaw goes there only while its hint is locked; otherwise the tap just switches the picture
  // on or off.
  if (InDifferenceMode() || levels->IsHintLocked) {
    if (auto* panel = dynamic_cast<IHintUnlockView*>(unlockView)) panel->SetIsHintPanel(true);
    GameManager::view->LoadView(UNLOCK);
  } else {
    isShowingHint = !isShowingHint;
    UpdateHintButtonUI();
    EnableJigsawHintBG();
  }
  TapButton(_hintButton);
  GameManager::aud->PlayButtonSound();
}

void GameView::HintBought() {
  if (!InDifferenceMode()) return;
  if (DifferenceImages* board = SpotBoard()) board->ShowHint();
}

void GameView::Back_Clicked() {
  // Unloading keeps the half-done board and clears the generator, so the ClearLevel that follows
  // when the screen is removed finds nothing left to do.
  UnloadGameScene(InDifferenceMode() ? kSpotScene : kJigsawScene);
  GameManager::view->LoadView(LEVEL);
  TapButton(_backButton);
  GameManager::aud->PlayButtonSound();
}

void GameView::Replay_Clicked() {
  // Must come before the record is cleared: unloading calls KeepBoard, which could otherwise put
  // the old board back on file for the new game to open.
  UnloadGameScene(kJigsawScene);
  // Played again from the start: a new cut, whatever was kept.
  if (GameManager::data->writesSave)
    BoardRecords::Clear(GameManager::level->CurrentMode, GameManager::level->CurrentLevel);
  GameManager::aud->PlayButtonSound();
  TapButton(_restartButton);
  InitializeGame();
}

void GameView::Next_Clicked() {
  GameManager::view->LoadView(NEXT_PUZZLE);
  GameManager::aud->PlayButtonSound();
  TapButton(_nextButton);
}

void GameView::OnViewLoad() {
  // Both buttons stay hidden until OnViewReady, so they can't be tapped while the screen is
  // opening.
  if (_hintButton) _hintButton->gameObject()->SetActive(false);
  if (_backButton) _backButton->gameObject()->SetActive(false);
  // Difficulty 4 leaves the jigsaw hint free, 5 locks it; decided anew at each opening.
  GameManager::level->IsHintLocked = GameManager::data->gameData.difficulty > 4;
  // A jigsaw starts with its hint picture off; in spot-the-difference the button starts with the
  // showing icon.
  isShowingHint = InDifferenceMode();
  AView::OnViewLoad();
}

void GameView::OnViewReady() {
  AView::OnViewReady();
  if (_backButton) _backButton->gameObject()->SetActive(true);
  // Also when a pop-up over the finished puzzle closes: the hint has nothing left to show.
  ShowHintButton();
  UpdateHintButtonUI();
  EnableJigsawHintBG();
}

void GameView::OnViewRemove() {
  AView::OnViewRemove();
  // The overlay is switched on before the puzzle is destroyed.
  EnableLoading(true);
  ClearLevel();
}
