// Where exceptions go: a user function that throws inside an operator ends the stream with
// OnError downstream (the publisher is not troubled); an end observer that throws reaches
// the publisher.
#include "support/RxMarbles.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace {

using rxtest::Join;
using rxtest::Log;
using rxtest::Record;
using Obs = rx::Observable<int>;

// Lets 1 through and throws on 2, so a stream under test shows one good result before it fails.
int FailOnTwo(int x) {
  if (x == 2) throw std::runtime_error("bad");
  return x;
}

// One operator under test, built from two sources so that operators with one and with two inputs
// fit the same table.
struct OperatorCase {
  std::string name;
  std::function<Obs(Obs, Obs)> make;  // a is the source, b a second source where one is needed
  std::string expected;               // after "b1 a1 a2 a3"
};

TEST(ErrorPropagation, AUserFunctionThatThrowsEndsTheStreamWithOnError) {
  const std::vector<OperatorCase> cases = {
      {"Select selector", [](const Obs& a, const Obs&) { return a.Select(FailOnTwo); }, "1 #bad"},
      {"Where predicate", [](const Obs& a, const Obs&) { return a.Where([](int x) { return FailOnTwo(x) > 0; }); },
       "1 #bad"},
      {"TakeWhile predicate",
       [](const Obs& a, const Obs&) { return a.TakeWhile([](int x) { return FailOnTwo(x) > 0; }); }, "1 #bad"},
      {"DistinctUntilChanged key", [](const Obs& a, const Obs&) { return a.DistinctUntilChanged(FailOnTwo); },
       "1 #bad"},
      {"Scan accumulator",
       [](const Obs& a, const Obs&) { return a.Scan([](int acc, int x) { return acc + FailOnTwo(x); }); }, "1 #bad"},
      {"Do action", [](const Obs& a, const Obs&) { return a.Do([](int x) { FailOnTwo(x); }); }, "1 #bad"},
      {"SelectMany selector",
       [](const Obs& a, const Obs&) { return a.SelectMany([](int x) { return rx::Return(FailOnTwo(x)); }); }, "1 #bad"},
      {"CombineLatest selector",
       [](const Obs& a, const Obs& b) {
         // Played after b1, a1 gives 1 * 10 + 1 = 11; a2 then throws before a result exists, so
         // the log reads "11 #bad".
         return a.CombineLatest(b, [](int x, int y) { return FailOnTwo(x) * 10 + y; });
       },
       "11 #bad"},
      {"WithLatestFrom selector",
       [](const Obs& a, const Obs& b) {
         // Only values of a trigger this selector; b1 is merely remembered and supplies the final
         // digit of 11.
         return a.WithLatestFrom(b, [](int x, int y) { return FailOnTwo(x) * 10 + y; });
       },
       "11 #bad"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rx::Subject<int> a;
    rx::Subject<int> b;
    Log log;
    // Subscribing before playing matters: a Subject does not repeat earlier values, so b1 would be
    // lost to the operators that combine both sources.
    auto sub = c.make(a, b).Subscribe(Record<int>(log));
    // The exception must be turned into OnError inside the operator and not escape through OnNext.
    // The a3 at the end finds the stream already closed and adds nothing.
    EXPECT_NO_THROW(rxtest::Play("b1 a1 a2 a3", {{'a', &a}, {'b', &b}}));
    EXPECT_EQ(Join(log), c.expected);
    EXPECT_FALSE(a.HasObservers()) << "the failed operator releases its sources";
    EXPECT_FALSE(b.HasObservers());
    sub.Dispose();
  }
}

// The reverse case: these user functions succeed and the final observer throws. An operator that
// guarded its downstream call together with its own function would swallow that exception as an
// OnError. `expected` stays empty here because the loop does not read it.
TEST(ErrorPropagation, AnEndObserverThatThrowsReachesThePublisher) {
  const std::vector<OperatorCase> cases = {
      {"Select", [](const Obs& a, const Obs&) { return a.Select([](int x) { return x; }); }, ""},
      {"Where", [](const Obs& a, const Obs&) { return a.Where([](int) { return true; }); }, ""},
      {"Merge", [](const Obs& a, const Obs& b) { return a.Merge(b); }, ""},
      {"CombineLatest",
       [](const Obs& a, const Obs& b) { return a.CombineLatest(b, [](int x, int y) { return x + y; }); }, ""},
      {"WithLatestFrom",
       [](const Obs& a, const Obs& b) { return a.WithLatestFrom(b, [](int x, int y) { return x + y; }); }, ""},
      {"SelectMany", [](const Obs& a, const Obs&) { return a.SelectMany([](int x) { return rx::Return(x); }); }, ""},
      {"Scan", [](const Obs& a, const Obs&) { return a.Scan([](int acc, int x) { return acc + x; }); }, ""},
      {"Buffer",
       [](const Obs& a, const Obs&) { return a.Buffer(1).Select([](const std::vector<int>& v) { return v[0]; }); }, ""},
      {"TakeUntil", [](const Obs& a, const Obs& b) { return a.TakeUntil(b.Where([](int x) { return x > 5; })); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rx::Subject<int> a;
    rx::Subject<int> b;
    // Keeps the observer quiet during the setup value from b, which Merge passes straight on to
    // it.
    bool armed = false;
    auto sub = c.make(a, b).Subscribe([&armed](int) {
      if (armed) throw std::runtime_error("observer failed");
    });
    // Gives CombineLatest and WithLatestFrom the second value they need, so that the next a
    // reaches the observer. TakeUntil ignores it, as 1 is not above 5.
    b.OnNext(1);
    armed = true;
    // The call travels through the operator on the same stack, so the observer's exception comes
    // back out of this OnNext.
    EXPECT_THROW(a.OnNext(1), std::runtime_error);
    sub.Dispose();
  }
}

}  // namespace
