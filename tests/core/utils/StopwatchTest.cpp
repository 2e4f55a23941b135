// The stopwatch sums the time of its runs, stands still between them and starts again from zero
// after Reset.

#include "core/utils/Stopwatch.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using Common::Utils::Stopwatch;

void Wait(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

TEST(Stopwatch, SumsItsRunsAndStandsStillBetweenThem) {
  Stopwatch watch;
  EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
  watch.Stop();  // stopping a stopped watch changes nothing
  Wait(5);
  EXPECT_EQ(watch.ElapsedMilliseconds(), 0);

  watch.Start();
  Wait(15);
  EXPECT_GE(watch.ElapsedMilliseconds(), 15) << "a run still going counts";
  watch.Start();  // starting a running watch does not start it over
  Wait(15);
  watch.Stop();
  const int64_t firstRun = watch.ElapsedMilliseconds();
  EXPECT_GE(firstRun, 30);
  Wait(15);
  EXPECT_EQ(watch.ElapsedMilliseconds(), firstRun) << "stopped, it stands still";

  watch.Start();
  Wait(15);
  watch.Stop();
  EXPECT_GE(watch.ElapsedMilliseconds(), firstRun + 15);
}

TEST(Stopwatch, ResetStopsItAtZero) {
  Stopwatch watch;
  watch.Start();
  Wait(10);
  watch.Reset();
  EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
  Wait(10);
  EXPECT_EQ(watch.ElapsedMilliseconds(), 0) << "a reset watch is stopped";
  watch.Start();
  Wait(10);
  watch.Stop();
  EXPECT_GE(watch.ElapsedMilliseconds(), 10);
}

}  // namespace
