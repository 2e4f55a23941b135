/*
 * Checks First, which passes one value, completes and lets go of its source; a source that
 * completes without a value gives an error instead. The harder cases are a value published from
 * inside the delivery and sources that deliver before Subscribe has returned.
 */
#include "support/RxMarbles.hpp"

#include <gtest/gtest.h>

namespace {

using rxtest::Join;
using rxtest::Log;
using rxtest::MarbleCase;
using rxtest::Record;

TEST(First, DeliversTheFirstValueThenCompletes) {
  const std::vector<MarbleCase> cases = {
      {"several values", "a1 a2 a3", "1 |"},
      {"completed without a value", "a|", "#Sequence contains no elements"},
      {"error before a value", "a#bad", "#bad"},
  };
  rxtest::ExpectMarbles(cases, [](const rx::Observable<int>& a) { return a.First(); });
}

TEST(First, AnEmptySourceGivesAnEmptySequenceError) {
  std::exception_ptr error;
  // Empty completes inside Subscribe, so the error has already been stored when the next line
  // looks at it.
  rx::Empty<int>().First().Subscribe([](int) {}, [&](const std::exception_ptr& e) { error = e; });
  ASSERT_TRUE(error);
  EXPECT_THROW(std::rethrow_exception(error), rx::EmptySequenceError);
}

TEST(First, ReleasesTheSourceAndIgnoresAValuePublishedWhileItDelivers) {
  rx::Subject<int> source;
  Log log;
  auto sub = source.AsObservable().First().Subscribe([&](int v) {
    log.push_back(std::to_string(v));
    // First must count itself finished before it passes the value on. Otherwise this nested 2
    // would be logged too, and would publish 3 in turn.
    source.OnNext(v + 1);
  });
  source.OnNext(1);
  EXPECT_EQ(Join(log), "1");
  EXPECT_FALSE(source.HasObservers());
  sub.Dispose();
}

TEST(First, MayCompleteAndReleaseItselfInsideItsOwnSubscribe) {
  // Each of these sources delivers inside Subscribe.
  rx::BehaviorSubject<int> behavior(3);
  rx::ReplaySubject<int> replay;
  // The replay subject has two values to hand over during Subscribe, and First must stop after the
  // 3.
  replay.OnNext(3);
  replay.OnNext(4);
  rx::ReactiveProperty<int> property(3);
  std::vector<std::pair<std::string, rx::Observable<int>>> sources = {
      {"BehaviorSubject", behavior}, {"ReplaySubject", replay}, {"ReactiveProperty", property}};
  for (const auto& [name, source] : sources) {
    SCOPED_TRACE(name);
    Log log;
    auto sub = source.First().Subscribe(Record<int>(log));
    EXPECT_EQ(Join(log), "3 |");
    sub.Dispose();
  }
  EXPECT_FALSE(behavior.HasObservers());
  EXPECT_FALSE(replay.HasObservers());
  EXPECT_FALSE(property.HasObservers());
}

}  // namespace
