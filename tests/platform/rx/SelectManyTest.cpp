/*
 * Checks that SelectMany merges the streams its selector returns, and that the result completes
 * only after the source and the inner streams have completed.
 */
#include "support/RxMarbles.hpp"

#include <gtest/gtest.h>

namespace {

using rxtest::Join;
using rxtest::Log;
using rxtest::Marble;
using rxtest::Record;

TEST(SelectMany, MergesTheInnerObservablesAndCompletesWhenAllCompleted) {
  rx::Subject<int> source;
  rx::Subject<int> first;
  rx::Subject<int> second;
  Log log;
  auto sub = source.AsObservable()
                 .SelectMany([&](int x) { return x == 1 ? first.AsObservable() : second.AsObservable(); })
                 .Subscribe(Record<int>(log));
  source.OnNext(1);
  first.OnNext(10);
  source.OnNext(2);
  second.OnNext(20);
  first.OnNext(11);
  // The source's end alone completes nothing: first and second are still running.
  source.OnCompleted();
  first.OnCompleted();
  EXPECT_EQ(Join(log), "10 20 11") << "second is still running";
  second.OnCompleted();
  EXPECT_EQ(Join(log), "10 20 11 |");
  sub.Dispose();
}

TEST(SelectMany, InnerObservablesThatEndInsideSubscribeAreReleased) {
  // Return ends inside its own Subscribe call; such an inner stream must not be counted as still
  // running, or the final completion would be missing.
  EXPECT_EQ(Marble("a1 a2 a|",
                   [](const rx::Observable<int>& a) { return a.SelectMany([](int x) { return rx::Return(x * 10); }); }),
            "10 20 |");
  EXPECT_EQ(Marble("a1 a2",
                   [](const rx::Observable<int>& a) {
                     // An error from one inner stream ends the whole result.
                     return a.SelectMany(
                         [](int x) { return x == 2 ? rx::Throw<int>(rxtest::Error("inner")) : rx::Return(x); });
                   }),
            "1 #inner");
}

}  // namespace
