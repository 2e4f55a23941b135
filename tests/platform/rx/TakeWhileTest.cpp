#include "Recorder.hpp"

#include <gtest/gtest.h>

namespace {

using rxtest::Marble;
using rxtest::MarbleCase;

TEST(TakeWhile, PassesValuesWhileThePredicateHoldsThenCompletes) {
  const std::vector<MarbleCase> cases = {
      {"fails midway", "a1 a2 a5 a3", "1 2 |"},
      {"fails at once", "a7 a1", "|"},
      {"always holds", "a1 a2 a|", "1 2 |"},
      {"error", "a1 a#bad", "1 #bad"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Marble(c.script, [](const rx::Observable<int>& a) { return a.TakeWhile([](int x) { return x < 4; }); }),
              c.expected);
  }
}

}  // namespace
