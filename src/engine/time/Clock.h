#pragma once
// Local date and time of the device. Tests set an override so date logic never depends on
// the day the tests run.
#include <optional>

namespace engine {

struct LocalDateTime {
  int year = 1970;
  int month = 1;        // 1..12
  int day = 1;          // 1..31
  int hour = 0;         // 0..23
  int minute = 0;       // 0..59
  int second = 0;       // 0..59
  int millisecond = 0;  // 0..999

  // Days since 1970-01-01 of the calendar date (time of day ignored); negative before it.
  long long DayNumber() const;
  // The same date at 00:00:00.000.
  LocalDateTime Midnight() const;
  // Day of the week, 0 = Sunday.
  int DayOfWeek() const;
  bool operator==(const LocalDateTime&) const = default;
};

// The calendar date of a day number (inverse of DayNumber), at midnight.
LocalDateTime DateFromDayNumber(long long dayNumber);

class Clock {
 public:
  static LocalDateTime Now();
  static void SetLocalTimeOverride(std::optional<LocalDateTime> value);
  static void ClearLocalTimeOverride() { SetLocalTimeOverride(std::nullopt); }
};

}  // namespace engine
