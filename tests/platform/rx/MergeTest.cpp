/*
 * Checks Merge on a pair of streams and on a list. Values pass in arrival order, the result
 * completes once its sources have completed, and an error or a dispose lets go of the sources.
 */
#include "support/RxMarbles.hpp"

#include <gtest/gtest.h>

namespace {

using rxtest::Join;
using rxtest::Log;
using rxtest::MarbleCase;
using rxtest::Record;

TEST(Merge, PassesValuesAsTheyComeAndCompletesWhenBothCompleted) {
  const std::vector<MarbleCase> cases = {
      {"interleaved", "a1 b2 a3 b4", "1 2 3 4"},
      {"one side completed", "a1 a| b2 b3", "1 2 3"},
      {"both completed", "a1 a| b2 b|", "1 2 |"},
      {"first error ends it", "a1 b#bad a2 b3", "1 #bad"},
  };
  rxtest::ExpectMarbles(cases, [](const rx::Observable<int>& a, const rx::Observable<int>& b) { return a.Merge(b); });
}

TEST(Merge, AListSubscribesInOrderAndAnEmptyListCompletesAtOnce) {
  Log log;
  // Return emits inside Subscribe, so "1 2" shows that the list is subscribed front to back. The
  // empty source in the middle completes without ending the result.
  rx::Merge(std::vector<rx::Observable<int>>{rx::Return(1), rx::Empty<int>(), rx::Return(2)})
      .Subscribe(Record<int>(log));
  EXPECT_EQ(Join(log), "1 2 |");

  log.clear();
  rx::Merge(std::vector<rx::Observable<int>>{}).Subscribe(Record<int>(log));
  EXPECT_EQ(Join(log), "|");
}

TEST(Merge, AnErrorOrDisposeReleasesEverySource) {
  rx::Subject<int> a;
  rx::Subject<int> b;
  rx::Subject<int> c;
  Log log;
  auto sub = rx::Merge(std::vector<rx::Observable<int>>{a, b, c}).Subscribe(Record<int>(log));
  EXPECT_TRUE(a.HasObservers() && b.HasObservers() && c.HasObservers());
  b.OnError(rxtest::Error("bad"));
  // b ended itself with the error, so a and c are the ones that show Merge releasing its other
  // sources.
  EXPECT_FALSE(a.HasObservers() || c.HasObservers());
  EXPECT_EQ(Join(log), "#bad");

  auto second = a.AsObservable().Merge(c).Subscribe(Record<int>(log));
  second.Dispose();
  EXPECT_FALSE(a.HasObservers() || c.HasObservers());
}

}  // namespace
