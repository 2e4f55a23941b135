/*
 * Checks that Select maps values, also to another type, and passes errors and completion through,
 * and that AsUnitObservable keeps the events but drops their values.
 */
#include "support/RxMarbles.hpp"

#include <gtest/gtest.h>

namespace {

using rxtest::Marble;
using rxtest::MarbleCase;

TEST(Select, MapsEachValueAndPassesTerminalEvents) {
  const std::vector<MarbleCase> cases = {
      {"values then completion", "a1 a2 a3 a|", "10 20 30 |"},
      {"error", "a1 a#bad", "10 #bad"},
      {"nothing after completion", "a1 a| a2", "10 |"},
  };
  rxtest::ExpectMarbles(cases, [](const rx::Observable<int>& a) { return a.Select([](int x) { return x * 10; }); });
}

TEST(Select, ChangesTheValueType) {
  EXPECT_EQ(Marble("a1 a22 a|",
                   [](const rx::Observable<int>& a) {
                     // Builds x % 10 stars: 1 gives one and 22 gives two.
                     return a.Select([](int x) { return std::string(static_cast<std::size_t>(x % 10), '*'); });
                   }),
            "* ** |");
}

TEST(AsUnitObservable, KeepsOnlyThatSomethingHappened) {
  // Each value is logged as "u", whatever number it carried.
  EXPECT_EQ(Marble("a1 a2 a|", [](const rx::Observable<int>& a) { return a.AsUnitObservable(); }), "u u |");
}

}  // namespace
