/*
 * Converts between date text, DateTime and Unix seconds with no time zone applied. Parsing moves
 * one shared position through the text, so ToDateTime can chain small readers and stop at the
 * first mismatch; ToUnixTimestamp for text goes through it. The current time enters only through
 * GetUnixTimestamp, which the two-argument IsDelayPassed hands to the three-argument one.
 */
#include "core/utils/DateTimeHelper.hpp"

#include "core/exceptions/Exceptions.hpp"

#include <fmt/format.h>

#include <limits>

namespace Common::Date {
namespace {

using namespace std::chrono;

[[noreturn]] void NotADate(std::string_view text) {
  throw FormatException(fmt::format("String '{}' was not recognized as a valid DateTime.", text));
}

// Reads `minDigits` to `maxDigits` decimal digits at `at`.
bool ReadNumber(std::string_view text, std::size_t& at, std::size_t minDigits, std::size_t maxDigits, int& value) {
  // Reading stops at maxDigits even when more digits follow, so the caller's next check has to
  // reject them: asked for exactly two digits, "123/" gives 12 and leaves `at` on the 3. Callers
  // ask for four digits at most, so value cannot overflow.
  std::size_t digits = 0;
  value = 0;
  while (digits < maxDigits && at < text.size() && text[at] >= '0' && text[at] <= '9') {
    value = value * 10 + (text[at] - '0');
    ++at;
    ++digits;
  }
  return digits >= minDigits;
}

bool Expect(std::string_view text, std::size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

}  // namespace

int64_t DateTimeHelper::GetUnixTimestamp() {
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

int64_t DateTimeHelper::ToUnixTimestamp(DateTime dateTime) {
  return duration_cast<seconds>(dateTime - UnixBaseDateTime).count();
}

int64_t DateTimeHelper::ToUnixTimestamp(std::string_view text) { return ToUnixTimestamp(ToDateTime(text)); }

DateTime DateTimeHelper::ToDateTime(std::string_view text) {
  std::size_t at = 0;
  int day = 0, month = 0, year = 0, hour = 0, minute = 0;
  // The order matters: && runs left to right, and each reader starts where the one before it
  // stopped. The final comparison rejects trailing text.
  const bool shaped = ReadNumber(text, at, 2, 2, day) && Expect(text, at, '/') && ReadNumber(text, at, 2, 2, month) &&
                      Expect(text, at, '/') && ReadNumber(text, at, 4, 4, year) && Expect(text, at, ' ') &&
                      ReadNumber(text, at, 1, 2, hour) && Expect(text, at, ':') && ReadNumber(text, at, 2, 2, minute) &&
                      at == text.size();
  // Year 0 is a valid std::chrono year, so date.ok() would let it through; it also knows nothing
  // of hours and minutes.
  if (!shaped || year < 1 || hour > 23 || minute > 59) NotADate(text);
  const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                            std::chrono::day{static_cast<unsigned>(day)}};
  // Catches a day or month of 00, a month above 12 and days the month lacks, such as 29/02/2021.
  if (!date.ok()) NotADate(text);
  return DateTime{sys_days{date}} + hours{hour} + minutes{minute};
}

std::string DateTimeHelper::ToString(DateTime dateTime) {
  // floor rather than a cast, which cuts toward zero: a moment before 1970 would land on the
  // following day with a negative time of day.
  const sys_days dayStart = floor<days>(dateTime);
  const year_month_day date{dayStart};
  const int year = static_cast<int>(date.year());
  if (year < 1 || year > 9999) throw ArgumentOutOfRangeException("dateTime");
  const auto timeOfDay = floor<minutes>(dateTime - dayStart);
  return fmt::format("{:02}/{:02}/{:04} {}:{:02}", static_cast<unsigned>(date.day()),
                     static_cast<unsigned>(date.month()), year, timeOfDay.count() / 60, timeOfDay.count() % 60);
}

std::string DateTimeHelper::GetHumanReadableDuration(int64_t durationInSeconds) {
  // Negative durations also end here, so -4000 gives "-4000s".
  if (durationInSeconds <= 59) return fmt::format("{}s", durationInSeconds);
  if (durationInSeconds <= 3599) return fmt::format("{}:{}", durationInSeconds / 60, durationInSeconds % 60);
  const int64_t days = durationInSeconds / 86400;
  // For 90061 seconds, days is 1 and rest is 3661, which gives "1.01:01:01".
  const int64_t rest = durationInSeconds % 86400;
  const std::string clock = fmt::format("{:02}:{:02}:{:02}", rest / 3600, rest % 3600 / 60, rest % 60);
  return days > 0 ? fmt::format("{}.{}", days, clock) : clock;
}

bool DateTimeHelper::IsDelayPassed(int64_t lastTimestamp, int64_t delayInSeconds) {
  return IsDelayPassed(lastTimestamp, delayInSeconds, GetUnixTimestamp());
}

bool DateTimeHelper::IsDelayPassed(int64_t lastTimestamp, int64_t delayInSeconds, int64_t nowTimestamp) {
  int64_t due = 0;
  // A sum overflows only when both terms have the same sign, so the sign of the delay tells which
  // end was passed. Pinned to the maximum, due is never before now and the result is false.
  if (__builtin_add_overflow(lastTimestamp, delayInSeconds, &due))
    due = delayInSeconds > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return due < nowTimestamp;
}

}  // namespace Common::Date
