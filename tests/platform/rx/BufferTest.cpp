/*
 * Checks both forms of Buffer, which gather values into lists: one closes a list after a fixed
 * count, the other whenever a second stream delivers. Completion passes on what is left, while an
 * error discards it.
 */
#include "support/RxMarbles.hpp"

#include <gtest/gtest.h>

namespace {

using rxtest::MarbleCase;

TEST(Buffer, ByCountGathersFullListsAndTheRestOnCompletion) {
  const std::vector<MarbleCase> cases = {
      {"rest on completion", "a1 a2 a3 a4 a5 a|", "[1,2] [3,4] [5] |"},
      {"no rest", "a1 a2 a|", "[1,2] |"},
      {"nothing gathered", "a|", "|"},
      {"error drops the rest", "a1 a2 a3 a#bad", "[1,2] #bad"},
  };
  rxtest::ExpectMarbles(cases, [](const rx::Observable<int>& a) { return a.Buffer(2); });
  // The count is checked when the operator is built, so no subscription is needed to get the
  // exception.
  EXPECT_THROW(rx::Never<int>().Buffer(0), std::invalid_argument);
}

TEST(Buffer, ByBoundaryGathersTheValuesBetweenBoundaries) {
  // a is the source, b the boundary.
  const std::vector<MarbleCase> cases = {
      {"lists between boundaries, empty ones too", "a1 a2 b0 a3 b0 b0", "[1,2] [3] []"},
      {"source completion passes the last list", "a1 b0 a2 a|", "[1] [2] |"},
      {"boundary completion passes the last list", "a1 b| a2", "[1] |"},
      {"error", "a1 b#bad", "#bad"},
  };
  // The boundary's values do not matter, just their timing: the last b0 directly follows another,
  // so it closes an empty list.
  rxtest::ExpectMarbles(cases, [](const rx::Observable<int>& a, const rx::Observable<int>& b) { return a.Buffer(b); });
}

}  // namespace
