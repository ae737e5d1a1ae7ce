#pragma once
// Modes and levels, completion progress and the state of the running level.
//
// The progress of every mode lives in `completionProgress` for the whole run and is mirrored
// as JSON in GameData::level_completed: written at each completion and before every pause or
// close save, read only at start-up. Level numbers index 80-entry arrays; a number outside
// them (or a mode the stored progress does not hold) reads as not completed and not locked,
// is never written, and is logged.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/IManager.h"
#include "core/LevelPicture.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/UiEvent.h"
#include "progress/ModeCompletionData.h"

namespace engine {
class Sprite;
}
class PuzzleGenerator_Runtime;

class LevelManager : public engine::Behaviour, public IManager {
 public:
  static constexpr float kNextViewDelay = 2.0f;  // seconds from the last piece to the next screen

  // [SECTION] Scene data (set before the hub is shown)
  std::vector<ModeContainer> _modeContainers;  // indexed by mode number
  // False in an interface without the reward and the picker (the one-picture player): a
  // finished puzzle then stays on screen.
  bool _opensNextView = true;

  // [SECTION] The running level (never saved)
  EMode CurrentMode = FANTASY;
  std::int32_t CurrentLevel = 0;
  std::int32_t TotalLevelsInCurrentMode = 0;
  std::int32_t StepCount = 0;  // pieces still to place
  bool IsHintLocked = false;
  ::PuzzleGenerator_Runtime* PuzzleGenerator = nullptr;  // of the loaded jigsaw scene
  std::shared_ptr<engine::Sprite> CurrentSprite;
  engine::UiEvent<> missionCompleted;  // raised when a jigsaw is completed

  GameCompletionProgress completionProgress;

  // Start-up step 4, after DataManager: fresh progress at the very first start, then the
  // progress read from the save record. Damaged progress text starts fresh (logged).
  void Initialize() override;
  // Mirrors the completion progress into the save record (ConvertLevelDataToJson).
  void BeforeSave() override;

  // The container of CurrentMode; an empty one (logged) when the list has no such entry.
  const ModeContainer& CurrentModeContainer() const;

  void LoadLevel(std::int32_t levelNumber, std::shared_ptr<engine::Sprite> sprite);
  bool IsLevelLocked(std::int32_t levelNo) const;
  void UnlockLevel(std::int32_t levelNo);
  bool GetLevelCompleted(std::int32_t index) const;

  // The last piece is placed: store the progress, raise missionCompleted, play the completion
  // sound, and 2 s later open the reward (first completion of a picture-pack level) or the
  // next-puzzle picker. When the child leaves the game screen before that, neither opens;
  // a reward due is credited at once and the counter of the screen the child went to counts
  // up.
  void MissionComplete();
  void CheckMissionComplete();

  // Closes the gap a deleted photo or scene leaves: later ticks move down by one.
  void DeleteLevelProgressOfIndex(std::int32_t index);
  // The same in the progress of `mode` (the parents' corner deletes outside the current mode).
  void DeleteLevelProgressOfIndex(EMode mode, std::int32_t index);
  // Share of the mode's listed levels (its built-in pictures, then the server's) completed: 0
  // with none done, 1 only with all done; -1 when the mode lists none or in the daily reward
  // mode (the grid hides its bar). The no-argument form counts the built-in pictures and the
  // download manager's.
  float GetCompletionSliderValue() const;
  float GetCompletionSliderValue(std::int32_t levelCount) const;

  void ConvertLevelDataToJson();
  void ConvertLevelDataFromJson();
  void CreateCompletionProgressJsonStructure();

 private:
  engine::Routine LoadNextView(bool levelAlreadyPlayed);
  // The current mode's progress, or null (logged) when the stored progress has no such mode.
  ModeCompletionData* CurrentModeData();
  const ModeCompletionData* CurrentModeData() const;
  bool LevelInRange(const std::vector<bool>& flags, std::int32_t level) const;
};
