// The main-thread scheduler: timers on both clocks, frame delays, ticks, cancellation.

#include "EngineTestSupport.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::EventLog;

// Each test gets its own runtime, driven by hand through Step and RunFrames, and callbacks append
// to log so that order can be compared. The runtime is declared before the scheduler reference
// because members are initialised in that order.
class SchedulerTest : public ::testing::Test {
 protected:
  Runtime runtime;
  Scheduler& scheduler = runtime.scheduler();
  EventLog log;

  // Schedules a callback that logs the name. Dropping the returned subscription does not cancel
  // the timer: many tests ignore it and still expect the entry. Only Dispose cancels.
  rx::Subscription At(rx::TimeKind kind, double delay, std::string name) {
    return scheduler.Schedule(kind, delay, [this, name = std::move(name)] { log.push_back(name); });
  }
};

TEST_F(SchedulerTest, IsTheInstalledMainThreadScheduler) {
  EXPECT_EQ(rx::TryMainThreadScheduler(), &scheduler);
  EXPECT_EQ(&rx::MainThreadScheduler(), &scheduler);
}

TEST_F(SchedulerTest, NeverRunsInsideTheSchedulingCall) {
  At(rx::TimeKind::Game, 0.0, "game");
  // A negative delay is accepted and is due at the next frame, just like zero.
  At(rx::TimeKind::Real, -1.0, "real");
  scheduler.ScheduleFrames(0, [&] { log.push_back("frames"); });
  EXPECT_TRUE(log.empty());
  runtime.Step();
  EXPECT_EQ(log, (EventLog{"game", "real", "frames"}));
}

TEST_F(SchedulerTest, DueTimersRunInDueOrderThenSchedulingOrder) {
  At(rx::TimeKind::Game, 0.05, "0.05 first");
  At(rx::TimeKind::Game, 0.01, "0.01");
  At(rx::TimeKind::Game, 0.05, "0.05 second");
  At(rx::TimeKind::Game, 0.03, "0.03");
  At(rx::TimeKind::Game, 0.2, "later");
  // One step of 0.1 s makes four timers due together. They run by due time, and the two at 0.05
  // keep the order in which they were scheduled.
  runtime.Step(0.1);
  EXPECT_EQ(log, (EventLog{"0.01", "0.03", "0.05 first", "0.05 second"}));
  runtime.Step(0.1);
  EXPECT_EQ(log.back(), "later");
}

TEST_F(SchedulerTest, RunsAtTheFirstFrameWhoseTimeHasCome) {
  // Ten frames of 0.1 s add up to 0.9999999999999999 s; a 1 s timer must not slip a frame.
  runtime.SetFrameDeltaSeconds(0.1);
  int64_t realAt = 0, gameAt = 0;
  scheduler.Schedule(rx::TimeKind::Real, 1.0, [&] { realAt = runtime.time().FrameCount(); });
  scheduler.Schedule(rx::TimeKind::Game, 1.0, [&] { gameAt = runtime.time().FrameCount(); });
  runtime.RunFrames(9);
  EXPECT_EQ(realAt, 0);
  // Two frames are run, not one, so that a timer that slipped would record frame 11 instead of 10.
  runtime.RunFrames(2);
  EXPECT_EQ(realAt, 10);
  EXPECT_EQ(gameAt, 10);
}

TEST_F(SchedulerTest, GameTimersStandStillAtTimeScaleZeroWhileRealTimersGoOn) {
  runtime.time().SetTimeScale(0.0);
  At(rx::TimeKind::Game, 0.1, "game");
  At(rx::TimeKind::Real, 0.1, "real");
  runtime.RunFrames(30);
  EXPECT_EQ(log, (EventLog{"real"}));
  EXPECT_DOUBLE_EQ(scheduler.Now(rx::TimeKind::Game), 0.0);
  runtime.time().SetTimeScale(1.0);
  // Five frames of 1/60 s give 0.083 s of game time, short of 0.1. The 30 frames at scale zero
  // added nothing.
  runtime.RunFrames(5);
  EXPECT_EQ(log, (EventLog{"real"}));
  runtime.RunFrames(2);  // 7 frames of game time: 0.1167 s
  EXPECT_EQ(log, (EventLog{"real", "game"}));
}

TEST_F(SchedulerTest, FrameDelaysCountFramesWhateverTheTimeScale) {
  runtime.time().SetTimeScale(0.0);
  int64_t firedAt = 0;
  runtime.Step();
  // Scheduled after frame 1, a delay of three frames ends in frame 4. The check after two more
  // frames, at frame 3, still finds nothing.
  scheduler.ScheduleFrames(3, [&] { firedAt = runtime.time().FrameCount(); });
  runtime.RunFrames(2);
  EXPECT_EQ(firedAt, 0);
  runtime.Step();
  EXPECT_EQ(firedAt, 4);
}

TEST_F(SchedulerTest, ACancelledTimerNeverRuns) {
  auto cancelled = At(rx::TimeKind::Game, 0.01, "cancelled");
  rx::Subscription cancelledByEarlier = At(rx::TimeKind::Game, 0.02, "cancelled by an earlier timer");
  // The step of 0.1 s makes this timer and the 0.02 s one due in the same frame. This one runs
  // first, so cancellation must still count for a timer that is already due and waiting its turn.
  scheduler.Schedule(rx::TimeKind::Game, 0.0, [&] { cancelledByEarlier.Dispose(); });
  auto frames = scheduler.ScheduleFrames(1, [&] { log.push_back("frames"); });
  cancelled.Dispose();
  frames.Dispose();
  runtime.Step(0.1);
  runtime.Step(0.1);
  EXPECT_TRUE(log.empty());
}

TEST_F(SchedulerTest, ATimerScheduledFromATimerWaitsForTheNextFrame) {
  // A timer that reschedules itself with no delay runs once per frame, never in a loop.
  std::function<void()> again = [&] {
    log.push_back("frame " + std::to_string(runtime.time().FrameCount()));
    scheduler.Schedule(rx::TimeKind::Game, 0.0, again);
  };
  scheduler.Schedule(rx::TimeKind::Game, 0.0, again);
  runtime.RunFrames(3);
  EXPECT_EQ(log, (EventLog{"frame 1", "frame 2", "frame 3"}));
}

TEST_F(SchedulerTest, AZeroDelayFromAnUpdateRunsInThatFramesTimerPhase) {
  auto updates = scheduler.UpdateTicks().Subscribe([&](int64_t frame) {
    log.push_back("tick " + std::to_string(frame));
    // Update ticks come before the timer phase, so the timer scheduled in tick 1 is logged before
    // tick 2. Scheduled from within a timer, it would wait a frame.
    if (frame == 1) At(rx::TimeKind::Game, 0.0, "timer");
  });
  runtime.RunFrames(2);
  EXPECT_EQ(log, (EventLog{"tick 1", "timer", "tick 2"}));
  updates.Dispose();
}

TEST_F(SchedulerTest, TicksCarryTheFrameCountOncePerFrameAndOncePerFixedStep) {
  runtime.SetFrameDeltaSeconds(0.05);
  std::vector<int64_t> updates, fixed;
  auto u = scheduler.UpdateTicks().Subscribe([&](int64_t frame) { updates.push_back(frame); });
  auto f = scheduler.FixedUpdateTicks().Subscribe([&](int64_t frame) { fixed.push_back(frame); });
  runtime.RunFrames(2);
  EXPECT_EQ(updates, (std::vector<int64_t>{1, 2}));
  // A frame of 0.05 s holds two fixed steps of 0.02 s and leaves 0.01 s. The second frame then has
  // 0.06 s, enough for three.
  EXPECT_EQ(fixed, (std::vector<int64_t>{1, 1, 2, 2, 2}));
  u.Dispose();
  f.Dispose();
  runtime.Step();
  EXPECT_EQ(updates.size(), 2u);
}

// Runtimes nest like a stack: the inner one takes over both the current runtime and the
// main-thread scheduler, and its destructor hands both back. The checks for null need that no
// other runtime is alive in the process.
TEST(SchedulerInstall, TheNewestRuntimeIsCurrentAndThePreviousComesBack) {
  EXPECT_EQ(Runtime::TryCurrent(), nullptr);
  EXPECT_THROW(Runtime::Current(), std::logic_error);
  EXPECT_EQ(rx::TryMainThreadScheduler(), nullptr);
  {
    Runtime outer;
    EXPECT_EQ(&Runtime::Current(), &outer);
    {
      Runtime inner;
      EXPECT_EQ(&Runtime::Current(), &inner);
      EXPECT_EQ(rx::TryMainThreadScheduler(), &inner.scheduler());
    }
    EXPECT_EQ(&Runtime::Current(), &outer);
    EXPECT_EQ(rx::TryMainThreadScheduler(), &outer.scheduler());
  }
  EXPECT_EQ(Runtime::TryCurrent(), nullptr);
  EXPECT_EQ(rx::TryMainThreadScheduler(), nullptr);
}

}  // namespace
}  // namespace engine
