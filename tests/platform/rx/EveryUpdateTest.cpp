/*
 * Checks the two streams that deliver the frame count from the main thread scheduler, one on
 * updates and one on fixed steps, and that subscribing without such a scheduler fails.
 */
#include "ManualScheduler.hpp"
#include "support/RxMarbles.hpp"

#include <gtest/gtest.h>

namespace {

using rxtest::Join;
using rxtest::Log;
using rxtest::Record;

using EveryUpdateTest = rxtest::ManualSchedulerTest;

TEST_F(EveryUpdateTest, DeliversTheFrameCountEveryFrameWhateverTheTimeScale) {
  Log updates;
  Log fixed;
  auto u = rx::EveryUpdate().Subscribe(Record<int64_t>(updates));
  auto f = rx::EveryFixedUpdate().Subscribe(Record<int64_t>(fixed));
  EXPECT_TRUE(updates.empty()) << "nothing inside Subscribe";
  scheduler.AdvanceFrame(0.25);
  // Frame 2 has no game time, so the update stream delivers 2 while the fixed stream skips from 1
  // to 3.
  scheduler.AdvanceFrame(0.0, 0.25);  // time scale 0
  scheduler.AdvanceFrame(0.25);
  EXPECT_EQ(Join(updates), "1 2 3");
  EXPECT_EQ(Join(fixed), "1 3") << "no fixed step while the time scale is 0";
  u.Dispose();
  f.Dispose();
  scheduler.AdvanceFrame(0.25);
  EXPECT_EQ(Join(updates), "1 2 3");
}

// A plain TEST, without the fixture, so there is no scheduler to find. The lookup happens in
// Subscribe and not when the stream is built.
TEST(EveryUpdate, NeedsAMainThreadSchedulerWhenSubscribed) {
  auto stream = rx::EveryUpdate();  // building it needs none
  EXPECT_EQ(rx::TryMainThreadScheduler(), nullptr);
  EXPECT_THROW(stream.Subscribe([](int64_t) {}), std::logic_error);
}

}  // namespace
