#pragma once
// Completion progress of every mode, kept in memory by LevelManager and stored as compact JSON
// in GameData::level_completed:
//   {"modesCompletion":[{"levelCompleted":[false,...],"isLocked":[true,...]},...]}
// (keys in that order, no white space). Reading takes the arrays' lengths from the text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ModeCompletionData {
  static constexpr int kLevelCount = 80;

  std::vector<bool> levelCompleted = std::vector<bool>(kLevelCount, false);  // played through once
  std::vector<bool> isLocked = std::vector<bool>(kLevelCount, false);        // needs a coin unlock

  bool operator==(const ModeCompletionData&) const = default;
};

struct GameCompletionProgress {
  static constexpr int kModeSlots = 28;  // indexed by EMode; 21..27 are unused

  std::vector<ModeCompletionData> modesCompletion = std::vector<ModeCompletionData>(kModeSlots);

  std::string ToJson() const;
  // Nothing when the text is not progress JSON (not JSON, other keys, values not booleans).
  static std::optional<GameCompletionProgress> FromJson(std::string_view text);

  bool operator==(const GameCompletionProgress&) const = default;
};
