/*
 * Grants at most one bonus per calendar day, by comparing the saved date with today, and picks the
 * picture of a daily level. LevelTexture prefers the downloaded texture and falls back to
 * BuiltInPicture, so its result is null only when both have none.
 */
#include "progress/DailyBonusManager.h"

#include <optional>

#include "content/DownloadManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "engine/gfx/Sprite.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"

void DailyBonusManager::Initialize() {}

bool DailyBonusManager::CheckDailyBonus() {
  GameData& data = GameManager::data->gameData;
  const engine::LocalDateTime today = engine::Clock::Now().Midnight();
  if (data.dailyBonusTime && !data.dailyBonusTime->empty()) {
    const std::optional<engine::LocalDateTime> last = engine::ParseDefaultDateTime(*data.dailyBonusTime);
    if (last) {
      // Last on day 10: day 11 gives 1 and grants, day 10 gives 0 and day 9 gives -1, both
      // refused.
      if (today.DayNumber() - last->DayNumber() < 1) return false;
    } else {
      engine::Log::Message("Unreadable daily bonus date \"" + *data.dailyBonusTime + "\"; granting today's bonus");
    }
  }
  data.dailyBonusTime = engine::FormatDefaultDateTime(today);
  data.dailyBonusNumber += 1;
  return true;
}

DailyBonusManager::TexturePtr DailyBonusManager::BuiltInPicture(std::int32_t level) const {
  if (_builtInPictures.empty() || level < 0) return nullptr;
  // With 5 pictures, level 7 takes picture 2.
  const auto index = static_cast<std::size_t>(level) % _builtInPictures.size();
  std::shared_ptr<engine::Sprite> sprite = _builtInPictures[index].GetSprite();
  return sprite ? sprite->texture() : nullptr;
}

DailyBonusManager::TexturePtr DailyBonusManager::LevelTexture(std::int32_t level) const {
  if (level < 0) return nullptr;
  // Guards the index into texArray; levels from kTextureSlots up use the built-in pictures.
  if (level < DownloadManager::kTextureSlots)
    if (TexturePtr arrived = GameManager::download->texArray[static_cast<std::size_t>(level)]) return arrived;
  return BuiltInPicture(level);
}
