/*
 * Checks that rx::Amb follows the source that delivers any event first, be it a value, an error or
 * a completion, and drops the rest. Marble scripts cover the race itself, while live subjects show
 * which sources stay subscribed.
 */
#include "support/RxMarbles.hpp"

#include <gtest/gtest.h>

namespace {

using rxtest::Join;
using rxtest::Log;
using rxtest::MarbleCase;
using rxtest::Record;

TEST(Amb, FollowsOnlyTheFirstSourceToDeliverAnything) {
  const std::vector<MarbleCase> cases = {
      {"second source wins", "b1 a2 b3 b|", "1 3 |"},
      {"first source wins", "a1 b2 a|", "1 |"},
      {"completion wins too", "a| b1", "|"},
      {"an error wins too", "b#bad a1", "#bad"},
  };
  rxtest::ExpectMarbles(cases,
                        [](const rx::Observable<int>& a, const rx::Observable<int>& b) { return rx::Amb(a, b); });
}

TEST(Amb, ReleasesTheLosersAndSubscribesNoMoreOnceOneDeliveredInsideSubscribe) {
  rx::Subject<int> a;
  rx::Subject<int> b;
  Log log;
  auto sub = rx::Amb(std::vector<rx::Observable<int>>{a, b}).Subscribe(Record<int>(log));
  b.OnNext(1);
  EXPECT_FALSE(a.HasObservers());
  EXPECT_TRUE(b.HasObservers());
  sub.Dispose();

  log.clear();
  // Return delivers inside Subscribe, so 5 wins while the sources are still being subscribed in
  // order: a must be released again and b skipped.
  rx::Amb(a.AsObservable(), rx::Return(5), b.AsObservable()).Subscribe(Record<int>(log));
  EXPECT_EQ(Join(log), "5 |");
  EXPECT_FALSE(a.HasObservers());
  EXPECT_FALSE(b.HasObservers()) << "a source after the winner is never subscribed";

  log.clear();
  // Without sources nothing can win, so the stream stays silent and does not even complete.
  rx::Amb(std::vector<rx::Observable<int>>{}).Subscribe(Record<int>(log));
  EXPECT_EQ(Join(log), "");
}

}  // namespace
