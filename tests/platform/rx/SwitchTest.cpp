/*
 * Checks that Switch relays the newest inner observable only and lets go of the one before it. The
 * fixture subscribes in its constructor, so a test just pushes `a`, `b` or another observable
 * through `outer` and reads the log.
 */
#include "support/RxMarbles.hpp"

#include <gtest/gtest.h>

namespace {

using rxtest::Join;
using rxtest::Log;
using rxtest::Record;

class SwitchTest : public ::testing::Test {
 protected:
  SwitchTest() { subscription = outer.AsObservable().Switch().Subscribe(Record<int>(log)); }
  ~SwitchTest() override { subscription.Dispose(); }

  rx::Subject<rx::Observable<int>> outer;
  rx::Subject<int> a;
  rx::Subject<int> b;
  Log log;
  rx::Subscription subscription;
};

TEST_F(SwitchTest, FollowsTheLatestInnerObservableAndReleasesThePreviousOne) {
  outer.OnNext(a);
  a.OnNext(1);
  outer.OnNext(b);
  // Checked before `a` publishes again: the old inner must be unsubscribed, not merely ignored.
  EXPECT_FALSE(a.HasObservers());
  a.OnNext(2);
  b.OnNext(3);
  EXPECT_EQ(Join(log), "1 3");
}

TEST_F(SwitchTest, CompletesWhenTheOuterAndTheFollowedInnerCompleted) {
  outer.OnNext(a);
  outer.OnCompleted();
  a.OnNext(1);
  EXPECT_EQ(Join(log), "1") << "the inner observable is still followed after the outer one completed";
  a.OnCompleted();
  EXPECT_EQ(Join(log), "1 |");
}

TEST_F(SwitchTest, AnInnerCompletionAloneDoesNotComplete) {
  outer.OnNext(a);
  a.OnCompleted();
  // Return delivers 7 and completes by itself, so once the outer completes nothing is left to wait
  // for.
  outer.OnNext(rx::Return(7));
  EXPECT_EQ(Join(log), "7");
  outer.OnCompleted();
  EXPECT_EQ(Join(log), "7 |");
}

TEST_F(SwitchTest, AnInnerErrorEndsTheStream) {
  outer.OnNext(a);
  a.OnError(rxtest::Error("bad"));
  EXPECT_EQ(Join(log), "#bad");
  // The inner error must release the outer subscription too.
  EXPECT_FALSE(outer.HasObservers());
}

}  // namespace
