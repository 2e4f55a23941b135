#include "Recorder.hpp"

#include <gtest/gtest.h>

namespace {

using rxtest::Marble;
using rxtest::MarbleCase;

TEST(Where, PassesTheValuesThatHoldAndEveryTerminalEvent) {
  const std::vector<MarbleCase> cases = {
      {"even values", "a1 a2 a3 a4 a|", "2 4 |"},
      {"none hold", "a1 a3 a|", "|"},
      {"error", "a2 a#bad", "2 #bad"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Marble(c.script, [](const rx::Observable<int>& a) { return a.Where([](int x) { return x % 2 == 0; }); }),
              c.expected);
  }
}

}  // namespace
