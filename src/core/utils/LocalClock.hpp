#pragma once
// The local wall-clock time, behind a contract so that what depends on the calendar day can be
// driven by a fixed clock.
//
// A LocalDateTime is a date and time of day as the player's clock shows it (no time zone),
// counted in ticks of 100 ns. ToTicks/FromTicks convert it to and from the tick count since
// 0001-01-01 00:00, the form in which such dates are stored; the stored range is
// [0, kMaxTicks] (up to 9999-12-31 23:59:59.9999999).

#include <chrono>
#include <cstdint>
#include <ratio>

namespace Common::Date {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
using LocalDateTime = std::chrono::local_time<Ticks>;

inline constexpr int64_t kTicksPerDay = 864'000'000'000;
inline constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

class ILocalClock {
 public:
  virtual ~ILocalClock() = default;
  virtual LocalDateTime LocalNow() const = 0;
};

// The system clock shifted by the current time zone offset (daylight saving included).
class SystemLocalClock final : public ILocalClock {
 public:
  LocalDateTime LocalNow() const override;
};

namespace detail {
inline constexpr std::chrono::local_days kYearOne{std::chrono::year{1} / std::chrono::January / 1};
}

constexpr int64_t ToTicks(LocalDateTime dateTime) { return (dateTime - detail::kYearOne).count(); }
constexpr LocalDateTime FromTicks(int64_t ticks) { return LocalDateTime{detail::kYearOne} + Ticks{ticks}; }

}  // namespace Common::Date
