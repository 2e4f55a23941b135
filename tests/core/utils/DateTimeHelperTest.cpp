// Unix time, date texts and durations.

#include "core/exceptions/Exceptions.hpp"
#include "core/utils/DateTimeHelper.hpp"

#include <gtest/gtest.h>

#include <ctime>
#include <limits>

namespace {

using Common::Date::DateTime;
using Common::Date::DateTimeHelper;
using namespace std::chrono;

// Builds a time point from calendar parts without checking them, so callers pass real dates.
DateTime At(int y, unsigned m, unsigned d, int h = 0, int min = 0, int s = 0) {
  return DateTime{sys_days{year{y} / month{m} / day{d}}} + hours{h} + minutes{min} + seconds{s};
}

TEST(DateTimeHelper, DateTextsUseDayMonthYearAndAnHourWithoutLeadingZero) {
  // Each pair is checked in both directions, so text and time must convert into each other without
  // loss at minute precision.
  const struct {
    const char* text;
    DateTime dateTime;
  } cases[] = {
      {"05/03/2021 7:09", At(2021, 3, 5, 7, 9)},
      {"31/12/1999 23:59", At(1999, 12, 31, 23, 59)},
      {"01/01/1970 0:00", DateTimeHelper::UnixBaseDateTime},
      {"29/02/2024 12:30", At(2024, 2, 29, 12, 30)},
      {"01/01/0001 0:00", At(1, 1, 1)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateTimeHelper::ToString(c.dateTime), c.text);
    EXPECT_EQ(DateTimeHelper::ToDateTime(c.text), c.dateTime);
  }
  EXPECT_EQ(DateTimeHelper::ToDateTime("05/03/2021 07:09"), At(2021, 3, 5, 7, 9));  // H reads two digits too
  // Seconds and fractions are cut off, not rounded: 7:09:59.999 stays 7:09.
  EXPECT_EQ(DateTimeHelper::ToString(At(2021, 3, 5, 7, 9, 59) + milliseconds{999}), "05/03/2021 7:09");
  // Day comes first. One day and one minute after the epoch is 86460 seconds, while reading the
  // month first would land in February.
  EXPECT_EQ(DateTimeHelper::ToUnixTimestamp("02/01/1970 0:01"), 86400 + 60);
}

TEST(DateTimeHelper, AnyOtherTextIsAFormatError) {
  // Covers wrong digit counts, values out of range, days the month does not have (29 February in
  // 2023), other separators, and spaces at either end, which are not trimmed.
  for (const char* text : {"", "5/03/2021 7:09", "05/3/2021 7:09", "05/03/21 7:09", "05/03/2021 7:9",
                           "05/03/2021 24:00", "05/03/2021 7:60", "31/04/2021 7:09", "29/02/2023 7:09",
                           "00/01/2021 7:09", "05/13/2021 7:09", "05/03/0000 7:09", " 05/03/2021 7:09",
                           "05/03/2021 7:09 ", "05-03-2021 7:09", "05/03/2021T7:09", "05/03/2021 107:09"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(DateTimeHelper::ToDateTime(text), Common::FormatException);
  }
  // A year of five digits does not fit the four-digit form, so writing is refused as reading would
  // be.
  EXPECT_THROW(DateTimeHelper::ToString(At(10000, 1, 1)), Common::ArgumentOutOfRangeException);
}

TEST(DateTimeHelper, UnixTimestampsCutTheFractionOff) {
  EXPECT_EQ(DateTimeHelper::ToUnixTimestamp(At(1970, 1, 1, 0, 0, 1) + milliseconds{999}), 1);
  EXPECT_EQ(DateTimeHelper::ToUnixTimestamp(At(2001, 9, 9, 1, 46, 40)), 1000000000);
  // The cut goes towards zero: 1.5 seconds before the epoch gives -1, where rounding down would
  // give -2.
  EXPECT_EQ(DateTimeHelper::ToUnixTimestamp(DateTimeHelper::UnixBaseDateTime - milliseconds{1500}), -1);
  // The clock is read on both sides of the call, so the test holds even when a second ticks over
  // in between.
  const int64_t before = std::time(nullptr);
  const int64_t now = DateTimeHelper::GetUnixTimestamp();
  const int64_t after = std::time(nullptr);
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
}

TEST(DateTimeHelper, HumanReadableDurations) {
  // The form changes at 60, 3600 and 86400 seconds. Below an hour the parts are not padded, so 125
  // is 2:5; from an hour on they are, and 90000 is one day and one hour, 1.01:00:00. Negative
  // values stay in plain seconds.
  const struct {
    int64_t seconds;
    const char* text;
  } cases[] = {
      {0, "0s"},
      {59, "59s"},
      {60, "1:0"},
      {125, "2:5"},
      {3599, "59:59"},
      {3600, "01:00:00"},
      {86399, "23:59:59"},
      {86400, "1.00:00:00"},
      {90000, "1.01:00:00"},
      {-5, "-5s"},
      {std::numeric_limits<int64_t>::max(), "106751991167300.15:30:07"},
  };
  for (const auto& c : cases) EXPECT_EQ(DateTimeHelper::GetHumanReadableDuration(c.seconds), c.text) << c.seconds;
}

TEST(DateTimeHelper, ADelayHasPassedFromTheSecondAfterItEnds) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  // The arguments are start, delay and now. The delay ends at 1000 + 60 = 1060, and only a later
  // second counts as passed.
  EXPECT_FALSE(DateTimeHelper::IsDelayPassed(1000, 60, 1059));
  EXPECT_FALSE(DateTimeHelper::IsDelayPassed(1000, 60, 1060));  // the very second it ends
  EXPECT_TRUE(DateTimeHelper::IsDelayPassed(1000, 60, 1061));
  // A plain sum would leave the int64 range here; wrapped round to a negative end, it would look
  // long past.
  EXPECT_FALSE(DateTimeHelper::IsDelayPassed(kMax - 10, 100, kMax));  // no overflow into the past
  // The same at the lower end: an end wrapped round to a huge positive value would look as if it
  // were still to come.
  EXPECT_TRUE(DateTimeHelper::IsDelayPassed(kMin + 10, -100, 0));
  EXPECT_TRUE(DateTimeHelper::IsDelayPassed(0, 0, DateTimeHelper::GetUnixTimestamp()));
}

}  // namespace
