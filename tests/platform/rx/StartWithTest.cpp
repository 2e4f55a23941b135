/*
 * Checks that StartWith puts its given values ahead of whatever the source delivers, whether that
 * ends in completion or an error.
 */
#include "support/RxMarbles.hpp"

#include <gtest/gtest.h>

namespace {

using rxtest::Join;
using rxtest::Log;
using rxtest::Marble;
using rxtest::Record;

TEST(StartWith, DeliversTheGivenValuesBeforeTheSource) {
  EXPECT_EQ(Marble("a3 a|", [](const rx::Observable<int>& a) { return a.StartWith(1); }), "1 3 |");
  EXPECT_EQ(Marble("a3 a|", [](const rx::Observable<int>& a) { return a.StartWith({1, 2}); }), "1 2 3 |");
  EXPECT_EQ(Marble("a#bad", [](const rx::Observable<int>& a) { return a.StartWith(1); }), "1 #bad");
}

TEST(StartWith, FirstAfterItStopsOnTheGivenValueAndReleasesTheSource) {
  rx::BehaviorSubject<int> source(5);
  Log log;
  auto sub = source.AsObservable().StartWith(1).First().Subscribe(Record<int>(log));
  EXPECT_EQ(Join(log), "1 |");
  // First is satisfied by the prepended 1, so the stored 5 is not logged and no observer may stay
  // behind.
  EXPECT_FALSE(source.HasObservers());
  sub.Dispose();
}

}  // namespace
