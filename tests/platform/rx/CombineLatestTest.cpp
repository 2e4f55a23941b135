/*
 * Checks CombineLatest, which remembers the latest value of each side and calls the selector on
 * each new value once both sides have one. The scripts cover the order of values and the
 * completion rules, and the subject tests cover the release of the sources and a right side of
 * another type.
 */
#include "support/RxMarbles.hpp"

#include <gtest/gtest.h>

namespace {

using rxtest::MarbleCase;

TEST(CombineLatest, CombinesTheLatestOfBothOnceBothHaveAValue) {
  // Values read as "<a><b>" (a * 10 + b).
  const std::vector<MarbleCase> cases = {
      {"waits for both", "a1 a2 b5 a3 b6", "25 35 36"},
      {"keeps running after one side completed", "a1 b2 a| b3 b4", "12 13 14"},
      {"completes when both completed", "a1 b2 b| a3 a|", "12 32 |"},
      {"a side completed without a value", "a| b1 b|", "|"},
      // No combination can come any more: it completes at once, whatever the other side does.
      {"left completed without a value", "a| b1 b2", "|"},
      {"right completed without a value", "a1 b| a2", "|"},
      {"right completed without a value after a left value", "a1 a2 b| b3", "|"},
      {"error from either side", "a1 b2 b#bad a3", "12 #bad"},
  };
  rxtest::ExpectMarbles(cases, [](const rx::Observable<int>& a, const rx::Observable<int>& b) {
    // Packing both inputs into one number shows which pair was used: a2 with b5 gives 25, then a3
    // gives 35 and b6 gives 36.
    return a.CombineLatest(b, [](int x, int y) { return x * 10 + y; });
  });
}

TEST(CombineLatest, ASideThatCompletedWithoutAValueReleasesTheOtherSide) {
  for (const bool leftEnds : {true, false}) {
    SCOPED_TRACE(leftEnds ? "left ends" : "right ends");
    rx::Subject<int> a;
    rx::Subject<int> b;
    rxtest::Log log;
    auto sub =
        a.AsObservable().CombineLatest(b, [](int x, int y) { return x + y; }).Subscribe(rxtest::Record<int>(log));
    (leftEnds ? a : b).OnCompleted();
    EXPECT_EQ(rxtest::Join(log), "|");
    // The side that is still live must be let go as well, since its values can no longer form a
    // pair.
    EXPECT_FALSE(a.HasObservers());
    EXPECT_FALSE(b.HasObservers());
    sub.Dispose();
  }
}

TEST(CombineLatest, CombinesWithAPropertyOfAnotherType) {
  rx::Subject<int> level;
  rx::ReactiveProperty<std::string> name("easy");
  rxtest::Log log;
  auto sub = level.AsObservable()
                 .CombineLatest(name, [](int l, const std::string& n) { return n + std::to_string(l); })
                 .Subscribe(rxtest::Record<std::string>(log));
  // The property already delivered "easy" on subscribing, so this first level completes a pair at
  // once.
  level.OnNext(1);
  name.SetValue("hard");
  EXPECT_EQ(rxtest::Join(log), "easy1 hard1");
  sub.Dispose();
  EXPECT_FALSE(name.HasObservers());
}

}  // namespace
