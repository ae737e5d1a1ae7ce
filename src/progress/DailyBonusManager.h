#pragma once
// The daily bonus and the daily reward puzzle: one new daily reward level per calendar day.
#include "core/IManager.h"
#include "engine/scene/Behaviour.h"

class DailyBonusManager : public engine::Behaviour, public IManager {
 public:
  // Nothing to prepare at start-up.
  void Initialize() override;

  // True when a new bonus has just been granted and recorded in the saved data (dailyBonusTime
  // set to today at midnight, dailyBonusNumber raised by one); false when today's bonus was
  // already given, or the stored date lies after today (the clock was set back). Days are
  // calendar days of the local clock: a bonus at 23:59 allows the next one at 00:00. A stored
  // date that cannot be read grants the bonus and is replaced by today's date.
  bool CheckDailyBonus();
};
