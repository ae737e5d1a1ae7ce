#pragma once
// The daily bonus and the daily reward puzzle: one new daily reward level per calendar day.
//
// The pictures of the daily levels come from the content server's daily folder. A daily level
// whose picture has not arrived (no network, no copy on disk) is played with a built-in
// picture instead, so that the daily reward never shows an empty frame: level k takes
// built-in picture k modulo their number.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/IManager.h"
#include "core/LevelPicture.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Texture;
}

class DailyBonusManager : public engine::Behaviour, public IManager {
 public:
  using TexturePtr = std::shared_ptr<engine::Texture>;

  // [SECTION] Scene data
  std::vector<LevelPicture> _builtInPictures;  // shipped pictures standing in for the server's

  // Nothing to prepare at start-up.
  void Initialize() override;

  // True when a new bonus has just been granted and recorded in the saved data (dailyBonusTime
  // set to today at midnight, dailyBonusNumber raised by one); false when today's bonus was
  // already given, or the stored date lies after today (the clock was set back). Days are
  // calendar days of the local clock: a bonus at 23:59 allows the next one at 00:00. A stored
  // date that cannot be read grants the bonus and is replaced by today's date.
  bool CheckDailyBonus();

  // The built-in picture of daily level `level` (from 0); null when none ships or it does not
  // load.
  TexturePtr BuiltInPicture(std::int32_t level) const;
  // The picture of daily level `level` while the daily folder is the one loaded last: the
  // server's picture when it has arrived, else the built-in one.
  TexturePtr LevelTexture(std::int32_t level) const;
};
