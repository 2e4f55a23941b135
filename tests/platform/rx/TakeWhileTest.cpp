/*
 * Checks that TakeWhile completes at the first value its predicate rejects.
 */
#include "support/RxMarbles.hpp"

#include <gtest/gtest.h>

namespace {

using rxtest::MarbleCase;

TEST(TakeWhile, PassesValuesWhileThePredicateHoldsThenCompletes) {
  const std::vector<MarbleCase> cases = {
      {"fails midway", "a1 a2 a5 a3", "1 2 |"},
      {"fails at once", "a7 a1", "|"},
      {"always holds", "a1 a2 a|", "1 2 |"},
      {"error", "a1 a#bad", "1 #bad"},
  };
  // In "fails midway" 5 ends the stream, so the later 3 is not passed although it is below 4.
  rxtest::ExpectMarbles(cases, [](const rx::Observable<int>& a) { return a.TakeWhile([](int x) { return x < 4; }); });
}

}  // namespace
