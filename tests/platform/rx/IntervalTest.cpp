/*
 * Checks Interval, which delivers a tick number counting up from 0 each time a period has passed
 * on the game or the real clock. Time moves only through AdvanceFrame, so the frame of each tick
 * is exact.
 */
#include "ManualScheduler.hpp"
#include "support/RxMarbles.hpp"

#include <gtest/gtest.h>

namespace {

using rxtest::Join;
using rxtest::Log;

class IntervalTest : public rxtest::ManualSchedulerTest {
 protected:
  // Subscribes an interval that logs "tick@frame".
  rx::Subscription Start(double seconds, rx::TimeKind kind = rx::TimeKind::Game) {
    return rx::Interval(seconds, kind).Subscribe([this](int64_t tick) {
      log.push_back(std::to_string(tick) + "@" + std::to_string(scheduler.FrameCount()));
    });
  }

  Log log;
};

TEST_F(IntervalTest, TicksEveryPeriodWithoutDriftingWithTheFrameLength) {
  // Frames of 0.375 s, period 0.5 s: ticks are due at 0.5, 1.0, 1.5, 2.0, i.e. in frames 2
  // (0.75), 3 (1.125), 4 (1.5) and 6 (2.25). Counting each period from the late firing
  // would give frames 2, 4, 6 instead.
  auto sub = Start(0.5);
  for (int frame = 0; frame < 6; ++frame) scheduler.AdvanceFrame(0.375);
  EXPECT_EQ(Join(log), "0@2 1@3 2@4 3@6");
  sub.Dispose();
  // A running interval has its next tick scheduled, so a count of zero shows that Dispose
  // cancelled it.
  EXPECT_EQ(scheduler.PendingCount(), 0u);
}

TEST_F(IntervalTest, AGameIntervalStandsStillAtTimeScaleZeroWhileARealOneGoesOn) {
  auto game = Start(0.5);
  Log real;
  auto realSub = rx::Interval(0.5, rx::TimeKind::Real).Subscribe(rxtest::Record<int64_t>(real));
  // Four frames of 0.5 s real time bring four real ticks, while the game clock does not move at
  // all.
  for (int frame = 0; frame < 4; ++frame) scheduler.AdvanceFrame(0.0, 0.5);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(Join(real), "0 1 2 3");
  game.Dispose();
  realSub.Dispose();
}

TEST_F(IntervalTest, TakeEndsItAndCancelsTheNextTick) {
  Log events;
  auto sub = rx::Interval(0.25).Take(2).Subscribe(rxtest::Record<int64_t>(events));
  // Ticks 0 and 1 arrive in frames 1 and 2. Take then completes, and the two remaining frames must
  // find nothing scheduled.
  for (int frame = 0; frame < 4; ++frame) scheduler.AdvanceFrame(0.25);
  EXPECT_EQ(Join(events), "0 1 |");
  EXPECT_EQ(scheduler.PendingCount(), 0u);
  sub.Dispose();
}

TEST_F(IntervalTest, AnObserverThatThrowsDoesNotStopIt) {
  int ticks = 0;
  auto sub = rx::Interval(0.25).Subscribe([&](int64_t) {
    ++ticks;
    throw std::runtime_error("observer failed");
  });
  // The exception leaves through AdvanceFrame, yet the following tick must still get scheduled;
  // the second call throwing as well proves that it was.
  EXPECT_THROW(scheduler.AdvanceFrame(0.25), std::runtime_error);
  EXPECT_THROW(scheduler.AdvanceFrame(0.25), std::runtime_error);
  EXPECT_EQ(ticks, 2);
  sub.Dispose();
}

TEST(Interval, RejectsAPeriodThatIsNotPositive) {
  // NaN needs its own attention: it compares false with everything, so a plain `seconds <= 0` test
  // would let it pass. The check runs when the stream is built, so no scheduler is needed.
  for (double seconds : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
    EXPECT_THROW(rx::Interval(seconds), std::invalid_argument) << seconds;
}

}  // namespace
