/*
 * Checks a subject that keeps a current value: subscribing delivers that value before Subscribe
 * returns, and OnNext stores a new one and passes it to the observers. After a terminal event a
 * late observer gets just that event. The later tests publish from inside an observer, where the
 * stored value changes while a delivery is still running.
 */
#include "support/RxMarbles.hpp"

#include <gtest/gtest.h>

namespace {

using rxtest::Join;
using rxtest::Log;
using rxtest::Record;

TEST(BehaviorSubject, ANewObserverReceivesTheCurrentValueAtOnceThenEveryValueEqualOrNot) {
  rx::BehaviorSubject<int> subject(3);
  Log log;
  auto sub = subject.AsObservable().Subscribe(Record<int>(log));
  EXPECT_EQ(Join(log), "3");
  subject.OnNext(3);
  subject.OnNext(4);
  EXPECT_EQ(Join(log), "3 3 4");
  EXPECT_EQ(subject.Value(), 4);
  sub.Dispose();
}

TEST(BehaviorSubject, ALateObserverAfterATerminalEventReceivesOnlyTheEvent) {
  for (bool error : {false, true}) {
    rx::BehaviorSubject<int> subject(1);
    if (error)
      subject.OnError(rxtest::Error("boom"));
    else
      subject.OnCompleted();
    Log log;
    subject.AsObservable().Subscribe(Record<int>(log));
    EXPECT_EQ(Join(log), error ? "#boom" : "|");
  }
}

TEST(BehaviorSubject, FirstCompletesInsideSubscribeAndLeavesNoObserverBehind) {
  rx::BehaviorSubject<int> subject(7);
  Log log;
  auto sub = subject.AsObservable().First().Subscribe(Record<int>(log));
  EXPECT_EQ(Join(log), "7 |");
  // First finished before its handle was returned, so it has to release the subject without help
  // from `sub.Dispose()`.
  EXPECT_FALSE(subject.HasObservers());
  subject.OnNext(8);
  EXPECT_EQ(Join(log), "7 |");
  sub.Dispose();
}

TEST(BehaviorSubject, AnObserverThatChangesTheValueWhileReceivingItsFirstEndsOnTheCurrentValue) {
  rx::BehaviorSubject<int> subject(1);
  Log log;
  auto other = subject.AsObservable().Subscribe(Record<int>(log, "other"));
  auto sub = subject.AsObservable().Subscribe([&](int v) {
    log.push_back("new:" + std::to_string(v));
    // This nested publish happens inside the second Subscribe call. The new observer must see 2
    // exactly once: neither missed because it was still joining, nor repeated when the
    // subscription finishes.
    if (v == 1) subject.OnNext(2);
  });
  EXPECT_EQ(Join(log), "other:1 new:1 other:2 new:2");
  subject.OnNext(3);
  EXPECT_EQ(Join(log), "other:1 new:1 other:2 new:2 other:3 new:3");
  other.Dispose();
  sub.Dispose();
}

TEST(BehaviorSubject, EachRoundDeliversItsOwnCopyWhenAnObserverPublishesDuringIt) {
  rx::BehaviorSubject<std::string> subject("start");
  std::vector<std::string> b;
  auto subA = subject.AsObservable().Subscribe([&](const std::string& v) {
    // A subscribed first, so its nested publish overwrites the stored value before B has received
    // the outer one. B therefore sees the nested value first, and the outer round must still pass
    // its own text, not whatever is stored by then.
    if (v == "outer value, long enough for the heap") subject.OnNext("nested value");
  });
  auto subB = subject.AsObservable().Subscribe([&](const std::string& v) { b.push_back(v); });
  subject.OnNext("outer value, long enough for the heap");
  EXPECT_EQ(b, (std::vector<std::string>{"start", "nested value", "outer value, long enough for the heap"}));
  EXPECT_EQ(subject.Value(), "nested value");
  subA.Dispose();
  subB.Dispose();
}

}  // namespace
