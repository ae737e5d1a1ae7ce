/*
 * Tracks which levels of each mode are completed or locked, and carries a level from its load to
 * the screen that follows it. Queries and changes work on the flags in completionProgress; the
 * JSON in the save record is a copy that ConvertLevelDataToJson refreshes. Level queries and
 * unlocking act on CurrentMode, so it must be set before them. Completion runs from
 * CheckMissionComplete through MissionComplete into the LoadNextView routine, which decides over
 * the following frames what comes next.
 */
#include "progress/LevelManager.h"

#include <algorithm>

#include "content/DownloadManager.h"
#include "core/AView.h"
#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/ViewManager.h"
#include "engine/gfx/Sprite.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace {

constexpr std::int32_t kLevelCompleteSound = 1;

bool IsNeverLocked(EMode mode) {
  return mode == PHOTOS || mode == DAILYREWARD || mode == DIFFERENCE || mode == BUILDER;
}

}  // namespace

// [SECTION] Start-up and the stored progress

void LevelManager::Initialize() {
  completionProgress = GameCompletionProgress{};
  // With timesPlayed at 0, fresh progress text replaces whatever the record holds, so the read
  // below has something to parse.
  if (GameManager::data->gameData.timesPlayed == 0) CreateCompletionProgressJsonStructure();
  ConvertLevelDataFromJson();
}

void LevelManager::BeforeSave() { ConvertLevelDataToJson(); }

void LevelManager::ConvertLevelDataToJson() {
  GameManager::data->gameData.level_completed = completionProgress.ToJson();
}

void LevelManager::ConvertLevelDataFromJson() {
  const NullableString& text = GameManager::data->gameData.level_completed;
  std::optional<GameCompletionProgress> read;
  // A null text skips the parser and ends on the same path as an unreadable one.
  if (text) read = GameCompletionProgress::FromJson(*text);
  if (read) {
    completionProgress = std::move(*read);
    return;
  }
  // A damaged or missing progress text must not stop the game: start the progress afresh, as
  // on a first start, so the save holds readable progress again.
  engine::Log::Error("LevelManager: the saved level progress is unreadable; it starts afresh");
  completionProgress = GameCompletionProgress{};
  CreateCompletionProgressJsonStructure();
}

void LevelManager::CreateCompletionProgressJsonStructure() {
  for (ModeCompletionData& mode : completionProgress.modesCompletion) {
    std::fill(mode.levelCompleted.begin(), mode.levelCompleted.end(), false);
    // Level 0 gets the locked flag too; IsLevelLocked is what keeps it open.
    std::fill(mode.isLocked.begin(), mode.isLocked.end(), true);
  }
  ConvertLevelDataToJson();
}

// [SECTION] Levels of the current mode

const ModeContainer& LevelManager::CurrentModeContainer() const {
  // Static because callers receive a reference, which must stay valid after this call returns.
  static const ModeContainer empty;
  const auto index = static_cast<std::size_t>(CurrentMode);
  if (CurrentMode < 0 || index >= _modeContainers.size()) {
    engine::Log::Error("LevelManager: no mode container for mode " + std::to_string(CurrentMode));
    return empty;
  }
  return _modeContainers[index];
}

const ModeCompletionData* LevelManager::CurrentModeData() const {
  const auto index = static_cast<std::size_t>(CurrentMode);
  if (CurrentMode < 0 || index >= completionProgress.modesCompletion.size()) {
    engine::Log::Error("LevelManager: the progress holds no mode " + std::to_string(CurrentMode));
    return nullptr;
  }
  return &completionProgress.modesCompletion[index];
}

ModeCompletionData* LevelManager::CurrentModeData() {
  // Reuses the const overload's range check and log. Casting const away is legal because this
  // overload runs only on a non-const object.
  return const_cast<ModeCompletionData*>(std::as_const(*this).CurrentModeData());
}

// Checks against the flags' own length rather than a fixed 80, since progress read from text may
// bring arrays of another length.
bool LevelManager::LevelInRange(const std::vector<bool>& flags, std::int32_t level) const {
  if (level >= 0 && static_cast<std::size_t>(level) < flags.size()) return true;
  engine::Log::Error("LevelManager: level " + std::to_string(level) + " is outside the progress of mode " +
                     std::to_string(CurrentMode));
  return false;
}

void LevelManager::LoadLevel(std::int32_t levelNumber, std::shared_ptr<engine::Sprite> sprite) {
  GameManager::Instance->gameLoadTimes += 1;
  CurrentSprite = std::move(sprite);
  CurrentLevel = levelNumber;
  GameManager::view->LoadView(GAME);
}

bool LevelManager::IsLevelLocked(std::int32_t levelNo) const {
  if (IsNeverLocked(CurrentMode)) return false;
  const ModeCompletionData* mode = CurrentModeData();
  if (!mode || !LevelInRange(mode->isLocked, levelNo)) return false;
  return mode->isLocked[static_cast<std::size_t>(levelNo)] && levelNo > 0;
}

void LevelManager::UnlockLevel(std::int32_t levelNo) {
  ModeCompletionData* mode = CurrentModeData();
  if (!mode || !LevelInRange(mode->isLocked, levelNo)) return;
  mode->isLocked[static_cast<std::size_t>(levelNo)] = false;
}

bool LevelManager::GetLevelCompleted(std::int32_t index) const {
  const ModeCompletionData* mode = CurrentModeData();
  if (!mode || !LevelInRange(mode->levelCompleted, index)) return false;
  return mode->levelCompleted[static_cast<std::size_t>(index)];
}

// [SECTION] Completion

void LevelManager::MissionComplete() {
  ConvertLevelDataToJson();
  missionCompleted.Invoke();
  GameManager::aud->PlaySfxSound(kLevelCompleteSound, false);
  // Must be read before the flag is set below; otherwise a first completion would look like a
  // replay and the reward would never open.
  const bool levelAlreadyPlayed = GetLevelCompleted(CurrentLevel);
  StartRoutine(LoadNextView(levelAlreadyPlayed));
  ModeCompletionData* mode = CurrentModeData();
  if (mode && LevelInRange(mode->levelCompleted, CurrentLevel))
    mode->levelCompleted[static_cast<std::size_t>(CurrentLevel)] = true;
}

void LevelManager::CheckMissionComplete() {
  if (StepCount <= 0) MissionComplete();
}

engine::Routine LevelManager::LoadNextView(bool levelAlreadyPlayed) {
  AView* game = nullptr;
  if ((game = GameManager::view->GetView(GAME))) {
    if (auto* screen = dynamic_cast<IMissionCompletedView*>(game)) {
      screen->MissionCompleted();
    } else {
      engine::Log::Error("LevelManager: the game screen does not take the completion");
    }
  }
  const bool noReward =
      CurrentMode == BUILDER || CurrentMode == PHOTOS || CurrentMode == DAILYREWARD || CurrentMode == DIFFERENCE;
  // The condition groups as (noReward || levelAlreadyPlayed). A FANTASY level finished for the
  // first time leads to GAME_END, the same level finished again to NEXT_PUZZLE.
  const EView next = noReward || levelAlreadyPlayed ? NEXT_PUZZLE : GAME_END;
  // The child may leave the game screen while the pop-up waits: then it must not open later
  // over another screen, and the reward it would have paid is credited at once.
  auto left = [game] {
    // True once another full view is current, or is on its way in while the game is still current.
    // An incoming view that is the game itself does not count as leaving.
    const ViewManager* views = GameManager::view;
    AView* incoming = views->IncomingFullView();
    return views->CurrentFullView != game || (incoming && incoming != game);
  };
  // Polls once a frame instead of sleeping through the whole delay, so leaving ends the wait early
  // and a reward due is credited without waiting out the rest.
  for (float waited = 0.0f; waited < kNextViewDelay; waited += engine::Time::DeltaTime()) {
    if (left()) break;
    co_await engine::NextFrame{};
  }
  ViewManager* views = GameManager::view;
  // Asked again because the loop can also end by time, and the child may have left during that
  // last frame.
  if (!left()) {
    if (!_opensNextView) co_return;
    views->LoadView(next);
    co_return;
  }
  // A replay or a mode without reward owes no coins, so leaving early needs nothing more.
  if (next != GAME_END) co_return;
  auto* reward = dynamic_cast<IRewardView*>(views->GetView(GAME_END));
  const std::int32_t coins = reward ? reward->RewardCoins() : IRewardView::kDefaultCredit;
  GameManager::data->gameData.credit_coins(coins);
  engine::Log::Message("LevelManager: the puzzle was left before its reward; " + std::to_string(coins) +
                       " coins credited");
  // The incoming screen goes first, as the current one is about to be replaced.
  AView* where = views->IncomingFullView() ? views->IncomingFullView() : views->CurrentFullView;
  if (auto* counter = dynamic_cast<ICoinCounterView*>(where)) counter->CountCoinsUp();
}

void LevelManager::DeleteLevelProgressOfIndex(std::int32_t index) { DeleteLevelProgressOfIndex(CurrentMode, index); }

void LevelManager::DeleteLevelProgressOfIndex(EMode modeNumber, std::int32_t index) {
  const auto slot = static_cast<std::size_t>(modeNumber);
  if (modeNumber < 0 || slot >= completionProgress.modesCompletion.size()) {
    engine::Log::Error("LevelManager: the progress holds no mode " + std::to_string(modeNumber));
    return;
  }
  ModeCompletionData* mode = &completionProgress.modesCompletion[slot];
  if (!LevelInRange(mode->levelCompleted, index)) return;
  std::vector<bool>& completed = mode->levelCompleted;
  // Each later flag moves down one slot: deleting index 1 from true, false, true, true gives true,
  // true, true, false. Comparing i + 1 with the size keeps the read inside the array, and the last
  // slot, which has no successor, is cleared afterwards.
  for (std::size_t i = static_cast<std::size_t>(index); i + 1 < completed.size(); ++i) completed[i] = completed[i + 1];
  completed.back() = false;
}

float LevelManager::GetCompletionSliderValue() const {
  const auto builtIn = static_cast<std::int32_t>(CurrentModeContainer().LevelImages.size());
  return GetCompletionSliderValue(builtIn + GameManager::download->texArrayLength);
}

float LevelManager::GetCompletionSliderValue(std::int32_t levelCount) const {
  // Returning here keeps a count of zero or less out of the cast and the division below. As -1
  // lies outside 0..1, callers can tell it from a mode with nothing done yet.
  if (levelCount <= 0 || CurrentMode == DAILYREWARD) return -1.0f;
  const ModeCompletionData* mode = CurrentModeData();
  if (!mode) return -1.0f;
  // The grid lists the built-in pictures first, then the server's: levels 0 .. levelCount-1.
  const std::size_t counted = std::min(static_cast<std::size_t>(levelCount), mode->levelCompleted.size());
  // The cap keeps the end iterator inside the flags. With 10 built-in and 5 server pictures, 15
  // flags are counted, and 3 done give 0.2; a list of 100 over 80 flags counts just those 80.
  const auto done = std::count(mode->levelCompleted.begin(), mode->levelCompleted.begin() + counted, true);
  return static_cast<float>(done) / static_cast<float>(counted);
}
