#include "support/RxMarbles.hpp"

#include <gtest/gtest.h>

namespace {

using rxtest::Join;
using rxtest::Log;
using rxtest::MarbleCase;
using rxtest::Record;

TEST(WithLatestFrom, CombinesEachSourceValueWithThePartnersLatest) {
  // a is the source, b the partner; values read as "<a><b>".
  const std::vector<MarbleCase> cases = {
      {"drops source values until the partner has one", "a1 b5 a2 b6 a3", "25 36"},
      {"partner values alone pass nothing", "b1 b2", ""},
      {"partner completion freezes its last value", "b5 b| a1 a2 a|", "15 25 |"},
      {"completes with the source", "b5 a1 a| b6", "15 |"},
      {"partner error ends it", "b5 b#bad a1", "#bad"},
  };
  rxtest::ExpectMarbles(cases, [](const rx::Observable<int>& a, const rx::Observable<int>& b) {
    return a.WithLatestFrom(b, [](int x, int y) { return x * 10 + y; });
  });
}

TEST(WithLatestFrom, SubscribesThePartnerFirst) {
  // A source that delivers inside Subscribe still finds the partner's current value.
  rx::BehaviorSubject<int> partner(4);
  Log log;
  rx::Return(2).WithLatestFrom(partner, [](int x, int y) { return x * 10 + y; }).Subscribe(Record<int>(log));
  EXPECT_EQ(Join(log), "24 |");
  EXPECT_FALSE(partner.HasObservers());
}

}  // namespace
