/*
 * Checks DelayFrame, which holds values and the completion back for a number of frames counted by
 * the manual scheduler, not by elapsed time. Each log entry carries the frame in which it arrived.
 */
#include "ManualScheduler.hpp"
#include "support/RxMarbles.hpp"

#include <gtest/gtest.h>

namespace {

using rxtest::Join;
using rxtest::Log;

class DelayFrameTest : public rxtest::ManualSchedulerTest {
 protected:
  rx::Subscription Watch(const rx::Observable<int>& stream) {
    return stream.Subscribe([this](int v) { Note(std::to_string(v)); }, rx::RethrowError{}, [this] { Note("|"); });
  }
  void Note(const std::string& event) { log.push_back(event + "@" + std::to_string(scheduler.FrameCount())); }

  rx::Subject<int> source;
  Log log;
};

TEST_F(DelayFrameTest, CountsFramesWhateverTheTimeScaleAndCompletesAfterThePendingValues) {
  auto sub = Watch(source.AsObservable().DelayFrame(2));
  source.OnNext(1);
  scheduler.AdvanceFrame(0.0, 0.25);  // time scale 0
  // Value 1 was published in frame 0 and is due in frame 2; value 2 and the completion belong to
  // frame 1 and are due together in frame 3, value first.
  source.OnNext(2);
  source.OnCompleted();
  EXPECT_TRUE(log.empty());
  scheduler.AdvanceFrame(0.0, 0.25);
  scheduler.AdvanceFrame(0.0, 0.25);
  EXPECT_EQ(Join(log), "1@2 2@3 |@3");
  sub.Dispose();
}

TEST_F(DelayFrameTest, ZeroFramesMeansTheNextFrameAndANegativeCountIsRejected) {
  // Zero behaves like a delay of one frame, so delivery still never happens inside OnNext.
  auto sub = Watch(source.AsObservable().DelayFrame(0));
  source.OnNext(1);
  EXPECT_TRUE(log.empty());
  scheduler.AdvanceFrame(0.25);
  EXPECT_EQ(Join(log), "1@1");
  sub.Dispose();
  EXPECT_THROW(source.AsObservable().DelayFrame(-1), std::invalid_argument);
}

}  // namespace
