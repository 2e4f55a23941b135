/*
 * Compares the local clock with the system clock in three zones, and checks the conversion between
 * local date-times and tick counts. Each zone is installed in the process environment by an object
 * that puts the former setting back, so one case cannot leak into the next.
 */
#include "core/utils/LocalClock.hpp"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <optional>
#include <string>

using namespace std::chrono;
using Common::Date::LocalDateTime;

namespace {

// Sets the process's time zone for the life of the object.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    // The text is copied because the setenv below may overwrite the storage getenv points into.
    if (const char* old = getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TimeZone() {
    if (old_)
      setenv("TZ", old_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

TEST(SystemLocalClock, IsTheSystemTimeShiftedByTheZoneOffset) {
  struct Case {
    const char* zone;
    minutes offset;  // local time minus UTC
  };
  // POSIX zone strings count westward, so "XYZ-5:30" lies 330 minutes ahead of UTC and "ABC+8" 480
  // behind.
  for (const Case& c :
       {Case{"UTC0", minutes{0}}, Case{"XYZ-5:30", minutes{5 * 60 + 30}}, Case{"ABC+8", minutes{-8 * 60}}}) {
    SCOPED_TRACE(c.zone);
    TimeZone zone(c.zone);
    const auto before = system_clock::now();
    const LocalDateTime local = Common::Date::SystemLocalClock().LocalNow();
    const auto after = system_clock::now();
    const auto shifted = local.time_since_epoch() - c.offset;
    // The bounds are cut to ticks as well, since a finer system clock could otherwise put "before"
    // a fraction above the reading.
    EXPECT_GE(shifted, duration_cast<Common::Date::Ticks>(before.time_since_epoch()));
    EXPECT_LE(shifted, duration_cast<Common::Date::Ticks>(after.time_since_epoch()));
  }
}

TEST(LocalClockTicks, CountFromTheFirstDayOfYearOne) {
  EXPECT_EQ(Common::Date::ToTicks(LocalDateTime{local_days{year{1} / January / 1}}), 0);
  // 738949 days of 864000000000 ticks each.
  EXPECT_EQ(Common::Date::ToTicks(LocalDateTime{local_days{year{2024} / March / 5}}), 638451936000000000);
  EXPECT_EQ(Common::Date::ToTicks(LocalDateTime{local_days{year{9999} / December / 31}} + days{1}) - 1,
            Common::Date::kMaxTicks);
  EXPECT_EQ(Common::Date::FromTicks(638451936000006789),
            LocalDateTime{local_days{year{2024} / March / 5}} + Common::Date::Ticks{6789});
}

}  // namespace
