#pragma once
// Unix-time and date-text conversions, and a human-readable duration.
//
// A DateTime is a date and time of day without a time zone, counted in microseconds from
// 1 January 1970 00:00:00 (UnixBaseDateTime); conversions to Unix time take its fields as
// they are. Dates are written and read in the invariant culture with "dd/MM/yyyy H:mm": a
// two-digit day and month, a four-digit year, the hour without a leading zero and two-digit
// minutes ("05/03/2021 7:09").
//
// - GetUnixTimestamp: whole seconds from UnixBaseDateTime to now (UTC), the fraction cut off.
// - ToUnixTimestamp: the same for a given DateTime (cut toward zero, also before 1970) or text.
// - ToDateTime: the text in exactly that form, a real date of the years 1 to 9999, hours 0 to
//   23, minutes 0 to 59, nothing around it; anything else raises FormatException.
// - ToString: that form (ArgumentOutOfRangeException outside the years 1 to 9999).
// - GetHumanReadableDuration: up to 59 "<n>s"; 60 to 3599 "<minutes>:<seconds>" without
//   leading zeros (125 gives "2:5"); from 3600 "[days.]hh:mm:ss" (3600 gives "01:00:00").
// - IsDelayPassed: lastTimestamp + delayInSeconds strictly before now, computed without
//   overflow.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace Common::Date {

using DateTime = std::chrono::sys_time<std::chrono::microseconds>;

struct DateTimeHelper {
  static constexpr DateTime UnixBaseDateTime{};
  static constexpr std::string_view kDatePattern = "dd/MM/yyyy H:mm";

  static int64_t GetUnixTimestamp();
  static int64_t ToUnixTimestamp(DateTime dateTime);
  static int64_t ToUnixTimestamp(std::string_view text);
  static DateTime ToDateTime(std::string_view text);
  static std::string ToString(DateTime dateTime);
  static std::string GetHumanReadableDuration(int64_t durationInSeconds);
  static bool IsDelayPassed(int64_t lastTimestamp, int64_t delayInSeconds);
  // The same against a given current Unix time.
  static bool IsDelayPassed(int64_t lastTimestamp, int64_t delayInSeconds, int64_t nowTimestamp);
};

}  // namespace Common::Date
