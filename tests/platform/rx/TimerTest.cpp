/*
 * Checks rx::Timer on a manual clock: when it fires, in which order, on which time base, and that
 * nothing stays scheduled afterwards. Start subscribes a named timer whose log entry holds the
 * frame it fired in. Time moves only through AdvanceFrame, so the expected frames are exact.
 */
#include "ManualScheduler.hpp"
#include "support/RxMarbles.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using rxtest::Join;
using rxtest::Log;

class TimerTest : public rxtest::ManualSchedulerTest {
 protected:
  // Subscribes a timer that logs "name@frame" when it fires.
  rx::Subscription Start(const std::string& name, double seconds, rx::TimeKind kind = rx::TimeKind::Game) {
    return rx::Timer(seconds, kind).Subscribe([this, name](int64_t) {
      log.push_back(name + "@" + std::to_string(scheduler.FrameCount()));
    });
  }

  Log log;
};

TEST_F(TimerTest, FiresOnceAtTheFirstFrameItsTimeHasComeThenCompletes) {
  Log events;
  auto sub = rx::Timer(1.0).Subscribe(rxtest::Record<int64_t>(events));
  // Three frames add up to 0.75 s, just short of the due time. The next one reaches exactly 1.0 s,
  // which already counts as due.
  for (int frame = 0; frame < 3; ++frame) scheduler.AdvanceFrame(0.25);
  EXPECT_TRUE(events.empty());
  scheduler.AdvanceFrame(0.25);
  EXPECT_EQ(Join(events), "0 |");
  // A long further frame shows that the timer does not repeat.
  scheduler.AdvanceFrame(5.0);
  EXPECT_EQ(Join(events), "0 |");
  EXPECT_EQ(scheduler.PendingCount(), 0u);
  sub.Dispose();
}

TEST_F(TimerTest, NothingIsDeliveredInsideTheCallThatScheduledIt) {
  // Zero, negative and NaN delays must all behave alike: not inside Subscribe, but on the very
  // next frame.
  for (double seconds : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(seconds);
    log.clear();
    auto sub = Start("t", seconds);
    EXPECT_TRUE(log.empty());
    scheduler.AdvanceFrame(0.25);
    // The scheduler is shared by the three rounds, so the expected frame is read from it and not
    // fixed at 1.
    EXPECT_EQ(Join(log), "t@" + std::to_string(scheduler.FrameCount()));
    sub.Dispose();
  }
}

TEST_F(TimerTest, TimersDueInTheSameFrameFireInDueTimeThenSchedulingOrder) {
  auto late = Start("late", 0.75);
  auto early = Start("early", 0.25);
  auto early2 = Start("early2", 0.25);
  auto middle = Start("middle", 0.5);
  scheduler.AdvanceFrame(1.0);
  // One step of 1.0 s makes all four due together. They fire by due time, 0.25, 0.25, 0.5, 0.75,
  // and the two equal ones in the order they were started.
  EXPECT_EQ(Join(log), "early@1 early2@1 middle@1 late@1");
  for (auto* s : {&late, &early, &early2, &middle}) s->Dispose();
}

TEST_F(TimerTest, GameTimersStandStillAtTimeScaleZeroWhileRealTimersGoOn) {
  auto game = Start("game", 0.5);
  auto real = Start("real", 0.5, rx::TimeKind::Real);
  for (int frame = 0; frame < 4; ++frame) scheduler.AdvanceFrame(0.0, 0.25);
  EXPECT_EQ(Join(log), "real@2");
  scheduler.AdvanceFrame(0.5, 0.25);
  // Game time first moves in frame 5, and that single 0.5 s step is enough for the game timer.
  EXPECT_EQ(Join(log), "real@2 game@5");
  game.Dispose();
  real.Dispose();
}

TEST_F(TimerTest, DisposingBeforeItFiredCancelsIt) {
  auto sub = Start("t", 0.5);
  sub.Dispose();
  // Disposing must take the entry out of the scheduler at once, not just mute it when it comes
  // due.
  EXPECT_EQ(scheduler.PendingCount(), 0u);
  scheduler.AdvanceFrame(1.0);
  EXPECT_TRUE(log.empty());
}

}  // namespace
