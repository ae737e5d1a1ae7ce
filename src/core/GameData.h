#pragma once
// The player's record: everything the game remembers between runs. Owned by DataManager and
// changed in place by the rest of the game. The member names and their order are the names and
// order of the members in the save file, so they are spelled exactly as stored.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A text member that may be null; null and "" are different values in the file.
using NullableString = std::optional<std::string>;

struct GameData {
  bool sound_state = true;                                 // sound effects and button sounds on
  bool music_state = true;                                 // background music on
  std::int32_t age_group = 0;                              // chosen age group
  std::int32_t difficulty = 0;                             // chosen puzzle difficulty
  NullableString level_completed;                          // completion progress of every mode, as JSON text
  std::int32_t timesPlayed = 0;                            // app starts
  std::int32_t coins = 0;                                  // coin balance; change it with credit_coins
  NullableString dailyBonusTime;                           // time of the last daily bonus
  std::int32_t dailyBonusNumber = 0;                       // daily rewards received
  bool showRateUs = true;                                  // the rate request may still be shown
  bool showWelcome = true;                                 // the first-run welcome may still be shown
  std::int32_t dinoPeiceRecieved = 0;                      // kept for the file; nothing uses it
  std::int32_t language = 0;                               // a LanguageFiles value
  std::int32_t inHouseAdNumber = 0;                        // promoted app last recorded
  NullableString inHouseFileId;                            // picture file id of that promotion
  NullableString inHouseAdURL;                             // link of that promotion
  bool isInHouseAdClicked = false;                         // the player acted on that promotion
  std::optional<std::vector<bool>> sceneBackGroundLocked;  // lock flag per scene background

  // Adds `value` to the balance (negative to spend). Callers check the balance before
  // spending; the sum stops at the limits of a 32-bit balance instead of wrapping round.
  void credit_coins(std::int32_t value);

  bool operator==(const GameData&) const = default;
};
