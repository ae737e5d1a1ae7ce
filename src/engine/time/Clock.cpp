/*
 * Turns the device clock into calendar fields and converts those fields to and from day numbers
 * and text. Day arithmetic goes through one pair of integer conversions; the weekday and the
 * parser's date check depend on them, so the two must stay exact inverses. The current time comes
 * from a process-wide override when one is set, held here without a lock, and otherwise from the
 * system. Parsing moves a cursor left to right and checks that the date exists only at the end.
 */
#include "engine/time/Clock.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {
std::optional<LocalDateTime> override;

// Howard Hinnant's civil-calendar algorithms (proleptic Gregorian calendar).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // Years are counted from March so the leap day falls last and month offsets ignore leap years.
  // January and February belong to the year before: 1970-01-01 becomes day 306 of year 1969, and
  // the result is 0.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted by 399 to round down; yoe then
  // stays in 0..399.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // With March as month 0 this gives the days before the month: April yields (153 + 2) / 5 = 31.
  // The -3 wraps in unsigned arithmetic and still comes out as m - 3.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}
}  // namespace

long long LocalDateTime::DayNumber() const {
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

LocalDateTime LocalDateTime::Midnight() const {
  LocalDateTime result = *this;
  result.hour = result.minute = result.second = result.millisecond = 0;
  return result;
}

int LocalDateTime::DayOfWeek() const {
  long long z = DayNumber();
  // Day 0 was a Thursday, hence + 4. The remainder of a negative number is negative, so earlier
  // days take the second form: -5 gives 0 + 6, a Saturday.
  return static_cast<int>(z >= -4 ? (z + 4) % 7 : (z + 5) % 7 + 6);
}

LocalDateTime DateFromDayNumber(long long z) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Leap days are taken out before dividing, so day 1460, a leap day, gives 1459 / 365 = 3 and
  // stays in its own year.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long y = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  LocalDateTime result;
  result.year = static_cast<int>(y + (m <= 2));
  result.month = static_cast<int>(m);
  result.day = static_cast<int>(d);
  return result;
}

LocalDateTime Clock::Now() {
  if (override) return *override;
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  LocalDateTime result;
  result.year = local.tm_year + 1900;
  result.month = local.tm_mon + 1;
  result.day = local.tm_mday;
  result.hour = local.tm_hour;
  result.minute = local.tm_min;
  result.second = local.tm_sec;
  // Before 1970 the remainder is negative: -250 becomes 750, keeping the field in 0..999.
  result.millisecond = static_cast<int>(millis < 0 ? millis + 1000 : millis);
  return result;
}

std::string FormatDefaultDateTime(const LocalDateTime& v) {
  const int hour12 = v.hour % 12 == 0 ? 12 : v.hour % 12;
  char text[64];
  std::snprintf(text, sizeof text, "%d/%d/%04d %d:%02d:%02d %s", v.month, v.day, v.year, hour12, v.minute, v.second,
                v.hour < 12 ? "AM" : "PM");
  return text;
}

namespace {
// Reads the numbers of `text` and the separators between them.
struct Scanner {
  std::string_view text;
  std::size_t at = 0;

  void SkipSpaces() {
    while (at < text.size() && text[at] == ' ') ++at;
  }
  bool Number(int& out, std::size_t maxDigits) {
    std::size_t digits = 0;
    long value = 0;
    // The digit limit also keeps the value from overflowing. Extra digits stay unread, so "12345/"
    // stops at 5 and the next separator check fails.
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && digits < maxDigits) {
      value = value * 10 + (text[at] - '0');
      ++at;
      ++digits;
    }
    out = static_cast<int>(value);
    return digits > 0;
  }
  bool Expect(char c) {
    if (at < text.size() && text[at] == c) {
      ++at;
      return true;
    }
    return false;
  }
  bool Done() const { return at == text.size(); }
};

bool Valid(const LocalDateTime& v) {
  if (v.month < 1 || v.month > 12 || v.day < 1 || v.day > 31) return false;
  if (v.hour > 23 || v.minute > 59 || v.second > 59) return false;
  // Day numbers run on past a month's end, so 2026-02-30 comes back as March 2 and the mismatch
  // exposes it.
  const LocalDateTime round = DateFromDayNumber(v.DayNumber());
  return round.year == v.year && round.month == v.month && round.day == v.day;
}
}  // namespace

std::optional<LocalDateTime> ParseDefaultDateTime(std::string_view text) {
  Scanner s{text};
  s.SkipSpaces();
  LocalDateTime v;
  int first = 0;
  if (!s.Number(first, 4)) return std::nullopt;
  bool twelveHour = false;
  if (s.Expect('-')) {
    v.year = first;
    if (!s.Number(v.month, 2) || !s.Expect('-') || !s.Number(v.day, 2)) return std::nullopt;
    if (!s.Expect('T') && !s.Expect(' ')) return std::nullopt;
  } else if (s.Expect('/')) {
    v.month = first;
    if (!s.Number(v.day, 2) || !s.Expect('/') || !s.Number(v.year, 4) || !s.Expect(' ')) return std::nullopt;
    twelveHour = true;
  } else {
    return std::nullopt;
  }
  s.SkipSpaces();
  if (!s.Number(v.hour, 2) || !s.Expect(':') || !s.Number(v.minute, 2) || !s.Expect(':') || !s.Number(v.second, 2)) {
    return std::nullopt;
  }
  s.SkipSpaces();
  if (twelveHour && !s.Done()) {
    const std::string_view rest = text.substr(s.at);
    const bool am = rest == "AM", pm = rest == "PM";
    if ((!am && !pm) || v.hour < 1 || v.hour > 12) return std::nullopt;
    // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13.
    v.hour = (v.hour % 12) + (pm ? 12 : 0);
    s.at = text.size();
  }
  if (!s.Done() || !Valid(v)) return std::nullopt;
  return v;
}

void Clock::SetLocalTimeOverride(std::optional<LocalDateTime> value) { override = value; }

}  // namespace engine
