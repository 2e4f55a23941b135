/*
 * Checks ThrottleFirst against a manual clock: a passed value opens a window in which later values
 * are dropped. Run drives the frames and logs the frame in which a value came through.
 */
#include "ManualScheduler.hpp"
#include "support/RxMarbles.hpp"

#include <gtest/gtest.h>

namespace {

using rxtest::Join;
using rxtest::Log;

class ThrottleFirstTest : public rxtest::ManualSchedulerTest {
 protected:
  // Publishes frame i's values after advancing frame i; logs "value@frame".
  std::string Run(const rx::Observable<int>& stream, const std::vector<std::vector<int>>& frames, double dtGame,
                  double dtReal) {
    Log log;
    auto sub = stream.Subscribe(
        [&](int v) { log.push_back(std::to_string(v) + "@" + std::to_string(scheduler.FrameCount())); });
    for (const auto& values : frames) {
      // The clock moves before the values are published, so the values of the first entry carry
      // frame 1, not frame 0.
      scheduler.AdvanceFrame(dtGame, dtReal);
      for (int v : values) source.OnNext(v);
    }
    sub.Dispose();
    return Join(log);
  }

  rx::Subject<int> source;
};

TEST_F(ThrottleFirstTest, PassesAValueThenDropsEveryValueForTheWindow) {
  // Frames of 0.25 s, window 0.5 s: 1 opens a window at 0.25 that closes at 0.75.
  EXPECT_EQ(Run(source.AsObservable().ThrottleFirst(0.5), {{1, 2}, {3}, {4}, {5}, {}, {6}}, 0.25, 0.25), "1@1 4@3 6@6");
}

TEST_F(ThrottleFirstTest, AGameWindowDoesNotCloseAtTimeScaleZeroWhileARealOneDoes) {
  const std::vector<std::vector<int>> frames = {{1}, {2}, {3}, {4}};
  EXPECT_EQ(Run(source.AsObservable().ThrottleFirst(0.5), frames, 0.0, 0.25), "1@1");
  // The frame count goes on from the first run, so these are frames 5 to 8. The value 1 passes in
  // frame 5, its window of two 0.25 s frames closes in frame 7, and 4 falls into the window opened
  // by 3.
  EXPECT_EQ(Run(source.AsObservable().ThrottleFirst(0.5, rx::TimeKind::Real), frames, 0.0, 0.25), "1@5 3@7");
}

}  // namespace
