#pragma once
// The time spans of local notifications: signed 64-bit counts of 100-nanosecond ticks, as the
// notification records keep their delays. Conversions saturate instead of overflowing, and a
// span is handed to the device as whole milliseconds, any fraction dropped (towards zero).
//
//   ToWholeMilliseconds(FromMinutes(720))          == 43'200'000
//   ToWholeMilliseconds(TimeSpan(-15'000))         == -1          (-1.5 ms)
//   FromMinutes(INT64_MAX)                         == TimeSpan::max()

#include "platform/numeric/SaturatingMath.hpp"

#include <chrono>
#include <cstdint>
#include <ratio>

namespace Common::Notifications {

using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

inline constexpr int64_t kTicksPerMillisecond = 10'000;

constexpr TimeSpan FromMilliseconds(int64_t milliseconds) {
  return TimeSpan(numeric::SaturatingMultiply<int64_t>(milliseconds, kTicksPerMillisecond));
}

constexpr TimeSpan FromMinutes(int64_t minutes) {
  return FromMilliseconds(numeric::SaturatingMultiply<int64_t>(minutes, 60'000));
}

constexpr int64_t ToWholeMilliseconds(TimeSpan span) { return span.count() / kTicksPerMillisecond; }

}  // namespace Common::Notifications
