/*
 * Checks that Scan emits each running result, with or without a seed, and that a result already on
 * its way to observers is not changed by a nested round.
 */
#include "support/RxMarbles.hpp"

#include <gtest/gtest.h>

namespace {

using rxtest::Join;
using rxtest::Log;
using rxtest::Marble;
using rxtest::Record;

TEST(Scan, PassesEachIntermediateResult) {
  auto sum = [](int acc, int x) { return acc + x; };
  // The seed is not emitted itself: 100 + 1 gives 101, then 103, then 106.
  EXPECT_EQ(Marble("a1 a2 a3 a|", [&](const rx::Observable<int>& a) { return a.Scan(100, sum); }), "101 103 106 |");
  EXPECT_EQ(Marble("a1 a2 a3 a|", [&](const rx::Observable<int>& a) { return a.Scan(sum); }), "1 3 6 |")
      << "without a seed the first value starts the result";
  EXPECT_EQ(Marble("a1 a#bad", [&](const rx::Observable<int>& a) { return a.Scan(sum); }), "1 #bad");
  EXPECT_EQ(Marble("a1 a2",
                   [](const rx::Observable<int>& a) {
                     // The seed's type sets the result type, so ints are gathered into a string
                     // here.
                     return a.Scan(std::string(">"),
                                   [](const std::string& acc, int x) { return acc + std::to_string(x); });
                   }),
            ">1 >12");
}

TEST(Scan, EachObserverKeepsTheResultOfItsOwnRound) {
  // A shared Scan whose first observer publishes into the source while the round runs: the
  // later observer must still receive the result of the outer round.
  rx::Subject<int> source;
  auto shared = source.AsObservable()
                    .Scan(std::string(), [](const std::string& acc, int x) { return acc + std::to_string(x); })
                    .Publish();
  Log log;
  auto a = shared.Subscribe([&](const std::string& v) {
    log.push_back("A:" + v);
    // Starts a nested round before B has received "1". If observers were given a reference to the
    // running result, B would then see "12" twice.
    if (v == "1") source.OnNext(2);
  });
  auto b = shared.Subscribe(Record<std::string>(log, "B"));
  auto connection = shared.Connect();
  source.OnNext(1);
  EXPECT_EQ(Join(log), "A:1 A:12 B:12 B:1");
  connection.Dispose();
  a.Dispose();
  b.Dispose();
}

}  // namespace
