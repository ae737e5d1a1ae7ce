#pragma once
// Local date and time of the device. Tests set an override so date logic never depends on
// the day the tests run.
#include <optional>
#include <string>
#include <string_view>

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

// The device's default date-and-time text: "12/23/2026 12:00:00 AM" (month/day/year, 12-hour
// clock, seconds; milliseconds are not written). Parsing takes that form, the same with a
// 24-hour clock and no AM/PM, and "2026-12-23 00:00:00" (or a "T" between); it refuses
// anything else, including dates that do not exist.
std::string FormatDefaultDateTime(const LocalDateTime& value);
std::optional<LocalDateTime> ParseDefaultDateTime(std::string_view text);

class Clock {
 public:
  static LocalDateTime Now();
  static void SetLocalTimeOverride(std::optional<LocalDateTime> value);
  static void ClearLocalTimeOverride() { SetLocalTimeOverride(std::nullopt); }
};

}  // namespace engine
