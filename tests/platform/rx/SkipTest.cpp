#include "Recorder.hpp"

#include <gtest/gtest.h>

namespace {

using rxtest::Marble;

TEST(Skip, DropsTheFirstValues) {
  struct Case {
    std::size_t count;
    std::string script;
    std::string expected;
  };
  for (const auto& c : std::vector<Case>{
           {2, "a1 a2 a3 a4 a|", "3 4 |"}, {0, "a1 a|", "1 |"}, {5, "a1 a2 a|", "|"}, {1, "a#bad", "#bad"}}) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(Marble(c.script, [&](const rx::Observable<int>& a) { return a.Skip(c.count); }), c.expected);
  }
}

}  // namespace
