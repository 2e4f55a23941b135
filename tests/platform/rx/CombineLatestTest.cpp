#include "Recorder.hpp"

#include <gtest/gtest.h>

namespace {

using rxtest::Marble2;
using rxtest::MarbleCase;

TEST(CombineLatest, CombinesTheLatestOfBothOnceBothHaveAValue) {
  // Values read as "<a><b>" (a * 10 + b).
  const std::vector<MarbleCase> cases = {
      {"waits for both", "a1 a2 b5 a3 b6", "25 35 36"},
      {"keeps running after one side completed", "a1 b2 a| b3 b4", "12 13 14"},
      {"completes when both completed", "a1 b2 b| a3 a|", "12 32 |"},
      {"a side completed without a value", "a| b1 b|", "|"},
      {"error from either side", "a1 b2 b#bad a3", "12 #bad"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Marble2(c.script,
                      [](const rx::Observable<int>& a, const rx::Observable<int>& b) {
                        return a.CombineLatest(b, [](int x, int y) { return x * 10 + y; });
                      }),
              c.expected);
  }
}

TEST(CombineLatest, CombinesWithAPropertyOfAnotherType) {
  rx::Subject<int> level;
  rx::ReactiveProperty<std::string> name("easy");
  rxtest::Log log;
  auto sub = level.AsObservable()
                 .CombineLatest(name, [](int l, const std::string& n) { return n + std::to_string(l); })
                 .Subscribe(rxtest::Record<std::string>(log));
  level.OnNext(1);
  name.SetValue("hard");
  EXPECT_EQ(rxtest::Join(log), "easy1 hard1");
  sub.Dispose();
  EXPECT_FALSE(name.HasObservers());
}

}  // namespace
