/*
 * Checks that Where drops the values its predicate rejects, while completion and errors pass even
 * if no value did.
 */
#include "support/RxMarbles.hpp"

#include <gtest/gtest.h>

namespace {

using rxtest::MarbleCase;

TEST(Where, PassesTheValuesThatHoldAndEveryTerminalEvent) {
  const std::vector<MarbleCase> cases = {
      {"even values", "a1 a2 a3 a4 a|", "2 4 |"},
      {"none hold", "a1 a3 a|", "|"},
      {"error", "a2 a#bad", "2 #bad"},
  };
  rxtest::ExpectMarbles(cases, [](const rx::Observable<int>& a) { return a.Where([](int x) { return x % 2 == 0; }); });
}

}  // namespace
