/*
 * Checks Delay, which hands each value to the main thread scheduler and delivers it when its time
 * has passed on the game or the real clock. The tests publish through a subject, move time by hand
 * with AdvanceFrame and read a log stamped with frame numbers. They also check PendingCount, since
 * an error or a Dispose must remove scheduled work and not just silence it.
 */
#include "ManualScheduler.hpp"
#include "support/RxMarbles.hpp"

#include <gtest/gtest.h>

namespace {

using rxtest::Join;
using rxtest::Log;

class DelayTest : public rxtest::ManualSchedulerTest {
 protected:
  // Subscribes `stream` with an observer that logs "event@frame".
  rx::Subscription Watch(const rx::Observable<int>& stream) {
    return stream.Subscribe([this](int v) { Note(std::to_string(v)); },
                            [this](const std::exception_ptr& e) { Note(rxtest::ErrorText(e)); }, [this] { Note("|"); });
  }
  void Note(const std::string& event) { log.push_back(event + "@" + std::to_string(scheduler.FrameCount())); }

  rx::Subject<int> source;
  // One log serves the streams a test watches through Watch, so it also shows the order between
  // them.
  Log log;
};

TEST_F(DelayTest, DeliversEachValueTheDelayLaterAndNeverInsideTheCallThatScheduledIt) {
  auto sub = Watch(source.AsObservable().Delay(0.5));
  source.OnNext(1);
  EXPECT_TRUE(log.empty());
  scheduler.AdvanceFrame(0.25);
  source.OnNext(2);
  scheduler.AdvanceFrame(0.25);  // t = 0.5: 1 is due
  scheduler.AdvanceFrame(0.25);  // t = 0.75: 2 is due
  EXPECT_EQ(Join(log), "1@2 2@3");

  // Return emits and completes inside Subscribe, yet both events must wait for the next frame,
  // which is frame 4 here.
  auto zero = Watch(rx::Return(9).Delay(0.0));
  EXPECT_EQ(Join(log), "1@2 2@3") << "even a zero delay waits for the frame loop";
  scheduler.AdvanceFrame(0.25);
  EXPECT_EQ(Join(log), "1@2 2@3 9@4 |@4");
  sub.Dispose();
  zero.Dispose();
}

TEST_F(DelayTest, PendingValuesAreDeliveredAfterTheSourceCompletedThenTheCompletion) {
  auto sub = Watch(source.AsObservable().Delay(0.5));
  source.OnNext(1);
  source.OnNext(2);
  source.OnCompleted();
  EXPECT_TRUE(log.empty());
  scheduler.AdvanceFrame(0.5);
  EXPECT_EQ(Join(log), "1@1 2@1 |@1");
  sub.Dispose();
}

TEST_F(DelayTest, PendingValuesAreDeliveredEvenWhenTheHandleWasDroppedAndTheSourceIsGone) {
  auto shortLived = std::make_unique<rx::Subject<int>>();
  // From here on the pending deliveries must keep the chain alive by themselves, as neither the
  // handle nor the subject survives until the frame runs.
  Watch(shortLived->AsObservable().Delay(0.5));  // handle dropped
  shortLived->OnNext(1);
  shortLived->OnCompleted();
  shortLived.reset();
  scheduler.AdvanceFrame(0.5);
  EXPECT_EQ(Join(log), "1@1 |@1");
  EXPECT_EQ(scheduler.PendingCount(), 0u);
}

TEST_F(DelayTest, AnErrorPassesAtOnceAndDropsThePendingValues) {
  auto sub = Watch(source.AsObservable().Delay(0.5));
  source.OnNext(1);
  // The error overtakes value 1, which was still waiting, and the later frame must not bring that
  // value back.
  source.OnError(rxtest::Error("bad"));
  EXPECT_EQ(Join(log), "#bad@0");
  EXPECT_EQ(scheduler.PendingCount(), 0u);
  scheduler.AdvanceFrame(1.0);
  EXPECT_EQ(Join(log), "#bad@0");
  sub.Dispose();
}

TEST_F(DelayTest, AGameDelayStandsStillAtTimeScaleZeroWhileARealOneGoesOn) {
  auto game = Watch(source.AsObservable().Delay(0.5));
  // Multiplying by 10 tells the two streams apart in the shared log: 10 is the real delay, 1 the
  // game delay.
  auto real = Watch(source.AsObservable().Delay(0.5, rx::TimeKind::Real).Select([](int v) { return v * 10; }));
  source.OnNext(1);
  scheduler.AdvanceFrame(0.0, 0.5);
  scheduler.AdvanceFrame(0.0, 0.5);
  EXPECT_EQ(Join(log), "10@1");
  // The real delay ran out in frame 1. The game clock has stood at 0 for two frames, so its 0.5 s
  // are reached only now, in frame 3.
  scheduler.AdvanceFrame(0.5, 0.5);
  EXPECT_EQ(Join(log), "10@1 1@3");
  game.Dispose();
  real.Dispose();
}

TEST_F(DelayTest, DisposingCancelsWhatIsPending) {
  auto sub = Watch(source.AsObservable().Delay(0.5));
  source.OnNext(1);
  source.OnNext(2);
  sub.Dispose();
  EXPECT_EQ(scheduler.PendingCount(), 0u);
  scheduler.AdvanceFrame(1.0);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(source.HasObservers());
}

}  // namespace
