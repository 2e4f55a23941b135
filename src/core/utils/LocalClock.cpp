/*
 * Local time is the UTC reading plus the zone's offset at that same instant, with the fraction of
 * a second kept; if localtime_r fails, the offset stays 0.
 */
#include "core/utils/LocalClock.hpp"

#include <time.h>

namespace Common::Date {

LocalDateTime SystemLocalClock::LocalNow() const {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const time_t seconds = system_clock::to_time_t(floor<std::chrono::seconds>(now));
  tm local{};
  long offset = 0;
  if (localtime_r(&seconds, &local) != nullptr) offset = local.tm_gmtoff;
  return LocalDateTime{duration_cast<Ticks>(now.time_since_epoch()) + std::chrono::seconds{offset}};
}

}  // namespace Common::Date
