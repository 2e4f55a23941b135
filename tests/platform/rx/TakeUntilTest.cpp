/*
 * Checks that TakeUntil ends the stream on a value from the other observable, not on its
 * completion, and that an error from the other is passed on. Both subscriptions must be gone
 * afterwards, whichever way the stream ended.
 */
#include "support/RxMarbles.hpp"

#include <gtest/gtest.h>

namespace {

using rxtest::Join;
using rxtest::Log;
using rxtest::MarbleCase;
using rxtest::Record;

TEST(TakeUntil, PassesValuesUntilTheOtherDeliversAValue) {
  // a is the source, b the other.
  const std::vector<MarbleCase> cases = {
      {"other delivers", "a1 a2 b0 a3", "1 2 |"},
      {"other completes without a value", "b| a1 a2 a|", "1 2 |"},
      {"other fails", "a1 b#bad a2", "1 #bad"},
      {"source completes first", "a1 a| b0", "1 |"},
  };
  rxtest::ExpectMarbles(cases,
                        [](const rx::Observable<int>& a, const rx::Observable<int>& b) { return a.TakeUntil(b); });
}

TEST(TakeUntil, ReleasesBothSidesWhenItStops) {
  rx::Subject<int> source;
  rx::Subject<rx::Unit> stop;
  Log log;
  auto sub = source.AsObservable().TakeUntil(stop).Subscribe(Record<int>(log));
  stop.OnNext(rx::unit);
  EXPECT_FALSE(source.HasObservers());
  // The side that gave the signal has to be released as well as the source.
  EXPECT_FALSE(stop.HasObservers());
  sub.Dispose();
}

TEST(TakeUntil, AnOtherThatDeliversAtOnceMeansTheSourceIsNeverSubscribed) {
  rx::Subject<int> source;
  // A BehaviorSubject delivers its current value on subscription, so the stream completes before
  // the source's turn to be subscribed.
  rx::BehaviorSubject<int> stop(0);
  Log log;
  auto sub = source.AsObservable().TakeUntil(stop).Subscribe(Record<int>(log));
  EXPECT_EQ(Join(log), "|");
  EXPECT_FALSE(source.HasObservers());
  EXPECT_FALSE(stop.HasObservers());
  sub.Dispose();
}

}  // namespace
