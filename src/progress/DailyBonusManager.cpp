/*
 * Decides by calendar day whether a bonus is due and, if so, updates the fields of gameData.
 */
#include "progress/DailyBonusManager.h"

#include <optional>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"

void DailyBonusManager::Initialize() {}

bool DailyBonusManager::CheckDailyBonus() {
  if (!GameManager::data) {
    engine::Log::Error("No saved game to record the daily bonus in");
    return false;
  }
  GameData& data = GameManager::data->gameData;
  const engine::LocalDateTime today = engine::Clock::Now().Midnight();
  if (data.dailyBonusTime && !data.dailyBonusTime->empty()) {
    const std::optional<engine::LocalDateTime> last = engine::ParseDefaultDateTime(*data.dailyBonusTime);
    if (last) {
      // A last bonus on day 100 and a check on day 100 give 0 and refuse; a check on day 101 gives
      // 1 and grants. A clock set back gives a negative difference, which refuses too.
      if (today.DayNumber() - last->DayNumber() < 1) return false;
    } else {
      engine::Log::Message("Unreadable daily bonus date \"" + *data.dailyBonusTime + "\"; granting today's bonus");
    }
  }
  data.dailyBonusTime = engine::FormatDefaultDateTime(today);
  data.dailyBonusNumber += 1;
  return true;
}
