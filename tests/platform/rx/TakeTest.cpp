/*
 * Checks that Take completes right after its last permitted value and lets go of the source,
 * including when values arrive from inside a callback or from inside Subscribe.
 */
#include "support/RxMarbles.hpp"

#include <gtest/gtest.h>

namespace {

using rxtest::Join;
using rxtest::Log;
using rxtest::Record;

struct TakeCase {
  std::string name;
  std::size_t count;
  std::string script;
  std::string expected;
};

TEST(Take, PassesTheFirstValuesThenCompletes) {
  const std::vector<TakeCase> cases = {
      {"stops after count", 2, "a1 a2 a3", "1 2 |"},
      {"source shorter than count", 3, "a1 a|", "1 |"},
      {"error before count", 3, "a1 a#bad", "1 #bad"},
      {"zero", 0, "a1", "|"},
  };
  rxtest::ExpectMarbles(cases, [](const TakeCase& c, const rx::Observable<int>& a) { return a.Take(c.count); });
}

TEST(Take, ZeroNeverSubscribesTheSource) {
  int subscribed = 0;
  auto source = rx::Create<int>([&](const rx::ObserverPtr<int>&) {
    // Counts subscriptions, because the log alone could not show that the source was left
    // untouched.
    ++subscribed;
    return rx::Subscription();
  });
  Log log;
  source.Take(0).Subscribe(Record<int>(log));
  EXPECT_EQ(Join(log), "|");
  EXPECT_EQ(subscribed, 0);
}

TEST(Take, CountsAValuePublishedWhileItDeliversAndDropsTheOnesPastTheCount) {
  rx::Subject<int> source;
  Log log;
  auto sub = source.AsObservable().Take(2).Subscribe(
      [&](int v) {
        log.push_back(std::to_string(v));
        // Without Take this would run on to 5. The nested 2 uses up the count, so the 3 published
        // while 2 is being delivered is dropped.
        if (v < 5) source.OnNext(v + 1);
      },
      rx::RethrowError{}, [&] { log.push_back("|"); });
  source.OnNext(1);
  EXPECT_EQ(Join(log), "1 2 |");
  EXPECT_FALSE(source.HasObservers());
  sub.Dispose();
}

TEST(Take, OneCompletesInsideItsOwnSubscribeOnASourceWithAValue) {
  rx::BehaviorSubject<int> source(9);
  Log log;
  // The stored 9 ends the stream before Subscribe has returned, so the source must be released
  // without the help of `sub`.
  auto sub = source.AsObservable().Take(1).Subscribe(Record<int>(log));
  EXPECT_EQ(Join(log), "9 |");
  EXPECT_FALSE(source.HasObservers());
  sub.Dispose();
}

}  // namespace
