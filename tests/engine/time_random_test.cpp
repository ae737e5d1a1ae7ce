/*
 * Checks the frame clock, the shared random source, the local calendar clock and the default date
 * text. Time, Random and Clock keep process-wide state, so the tests first set what they rely on:
 * a reset, a fixed seed or a time override. Dates are checked against day numbers and weekdays,
 * and date text is written out and read back.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/time/Clock.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

TEST(FrameClock, CapsFrameTimeButCountsRealTime) {
  Time::Reset();
  Time::Advance(0.016f);
  // The stall counts in full as unscaled time but only as MaxDeltaTime in Now(). The negative step
  // adds nothing to either, so unscaled time is 0.016 + 2.5 = 2.516, yet it still counts as a
  // frame.
  Time::Advance(2.5f);   // a stall
  Time::Advance(-1.0f);  // a clock glitch
  EXPECT_EQ(Time::FrameCount(), 3u);
  EXPECT_EQ(Time::DeltaTime(), 0.0f);
  EXPECT_NEAR(Time::Now(), 0.016 + Time::MaxDeltaTime, 1e-6);
  EXPECT_NEAR(Time::UnscaledTimeSinceStart(), 2.516, 1e-6);
}

TEST(SharedRandom, SameSeedSameDraws) {
  auto draws = [] {
    std::vector<int> values;
    for (int i = 0; i < 50; ++i) values.push_back(Random::Range(0, 1000));
    values.push_back(static_cast<int>(Random::Range(0.0f, 1000.0f)));
    return values;
  };
  Random::Seed(417);
  const auto first = draws();
  Random::Seed(417);
  EXPECT_EQ(draws(), first);
  Random::Seed(418);
  EXPECT_NE(draws(), first);
}

TEST(SharedRandom, RangeStaysInsideAndReachesEveryValue) {
  Random::Seed(7);
  struct Case {
    int min, maxExclusive;
  };
  for (Case c : {Case{0, 2}, Case{-1, 1}, Case{0, 10}, Case{5, 6}}) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = Random::Range(c.min, c.maxExclusive);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.maxExclusive);
      seen.insert(v);
    }
    // The bounds were asserted on each draw, so a set as large as the range means that no value
    // was missed.
    EXPECT_EQ(static_cast<int>(seen.size()), c.maxExclusive - c.min);
  }
  EXPECT_EQ(Random::Range(3, 3), 3) << "an empty range gives its minimum";
  EXPECT_EQ(Random::Range(3, -2), 3);
  // This span is 2^32 - 1, too wide for an int, so a plain signed max - min would overflow.
  const int wide = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  EXPECT_LT(wide, std::numeric_limits<int>::max());
  for (int i = 0; i < 1000; ++i) {
    const float f = Random::Range(-2.0f, 3.0f);
    ASSERT_GE(f, -2.0f);
    ASSERT_LE(f, 3.0f);
  }
}

TEST(LocalClock, OverrideAndCalendarDays) {
  LocalDateTime late{2024, 2, 28, 23, 59, 30, 250};
  Clock::SetLocalTimeOverride(late);
  EXPECT_EQ(Clock::Now(), late);
  Clock::ClearLocalTimeOverride();
  EXPECT_GE(Clock::Now().year, 2024);

  // 23:59 and 00:00 of the next day are one calendar day apart, across a leap day.
  LocalDateTime leap{2024, 2, 29};
  LocalDateTime march{2024, 3, 1};
  // Only the date counts: late is under 30 seconds before leap, yet a whole day number lower.
  EXPECT_EQ(leap.DayNumber() - late.DayNumber(), 1);
  EXPECT_EQ(march.DayNumber() - late.DayNumber(), 2);
  EXPECT_EQ((LocalDateTime{1970, 1, 1}.DayNumber()), 0);
  EXPECT_EQ((LocalDateTime{1969, 12, 31}.DayNumber()), -1);
  EXPECT_EQ(DateFromDayNumber(march.DayNumber()), march);
  EXPECT_EQ(DateFromDayNumber(-1), (LocalDateTime{1969, 12, 31}));
  EXPECT_EQ(late.Midnight(), (LocalDateTime{2024, 2, 28}));
  // Weekdays count from Sunday as 0, on either side of 1970.
  EXPECT_EQ((LocalDateTime{2026, 12, 23, 0, 0, 0, 0}.DayOfWeek()), 3);  // a Wednesday
  EXPECT_EQ((LocalDateTime{1969, 12, 28, 0, 0, 0, 0}.DayOfWeek()), 0);  // a Sunday
}

TEST(DateText, RoundTripsAndRefusesWhatIsNotADate) {
  struct Case {
    LocalDateTime value;
    const char* text;
  };
  // 12 AM is hour 0 and 12 PM is hour 12. The text carries no milliseconds, so they must be 0 here
  // to survive the round trip.
  const Case written[] = {
      {{2026, 12, 23, 0, 0, 0, 0}, "12/23/2026 12:00:00 AM"},
      {{2024, 2, 29, 12, 5, 9, 0}, "2/29/2024 12:05:09 PM"},
      {{2025, 7, 4, 23, 59, 59, 0}, "7/4/2025 11:59:59 PM"},
      {{2025, 1, 1, 1, 0, 0, 0}, "1/1/2025 1:00:00 AM"},
  };
  for (const Case& c : written) {
    EXPECT_EQ(FormatDefaultDateTime(c.value), c.text);
    EXPECT_EQ(ParseDefaultDateTime(c.text), c.value) << c.text;
  }
  EXPECT_EQ(ParseDefaultDateTime("2026-12-23 07:08:09"), (LocalDateTime{2026, 12, 23, 7, 8, 9, 0}));
  EXPECT_EQ(ParseDefaultDateTime("2026-12-23T07:08:09"), (LocalDateTime{2026, 12, 23, 7, 8, 9, 0}));
  EXPECT_EQ(ParseDefaultDateTime("12/23/2026 17:00:00"), (LocalDateTime{2026, 12, 23, 17, 0, 0, 0}));
  for (const char* bad : {"", "yesterday", "2/30/2024 12:00:00 AM", "13/1/2024 1:00:00 AM", "1/1/2024 0:00:00 AM",
                          "1/1/2024 13:00:00 PM", "1/1/2024 1:00:00 XM", "1/1/2024", "2023-02-29 00:00:00",
                          "1/1/2024 1:00:00 AM trailing", "23.12.2026 00:00:00"}) {
    EXPECT_FALSE(ParseDefaultDateTime(bad).has_value()) << bad;
  }
}

}  // namespace
