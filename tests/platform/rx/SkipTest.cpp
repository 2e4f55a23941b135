/*
 * Checks that Skip drops the given number of values but no terminal event: an error or completion
 * passes even while values are still to be skipped.
 */
#include "support/RxMarbles.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Skip, DropsTheFirstValues) {
  struct Case {
    std::string name;
    std::size_t count;
    std::string script;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"skips two", 2, "a1 a2 a3 a4 a|", "3 4 |"},
      {"skips none", 0, "a1 a|", "1 |"},
      {"skips more than come", 5, "a1 a2 a|", "|"},
      {"passes an error", 1, "a#bad", "#bad"},
  };
  rxtest::ExpectMarbles(cases, [](const Case& c, const rx::Observable<int>& a) { return a.Skip(c.count); });
}

}  // namespace
