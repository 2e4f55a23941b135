#include "support/RxMarbles.hpp"

#include <gtest/gtest.h>

namespace {

using rxtest::Marble;
using rxtest::MarbleCase;

TEST(DistinctUntilChanged, DropsAValueEqualToThePreviousOne) {
  const std::vector<MarbleCase> cases = {
      {"runs", "a1 a1 a2 a2 a2 a1 a|", "1 2 1 |"},
      {"no repeats", "a1 a2 a3", "1 2 3"},
      {"error", "a1 a1 a#bad", "1 #bad"},
  };
  rxtest::ExpectMarbles(cases, [](const rx::Observable<int>& a) { return a.DistinctUntilChanged(); });
}

TEST(DistinctUntilChanged, ComparesKeysWhenGivenAKeySelector) {
  // Key: the tens digit; the value passed is the first of each run of equal keys.
  EXPECT_EQ(Marble("a11 a12 a21 a13 a14",
                   [](const rx::Observable<int>& a) { return a.DistinctUntilChanged([](int x) { return x / 10; }); }),
            "11 21 13");
}

}  // namespace
