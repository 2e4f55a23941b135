/*
 * Checks the fixed sources Never, Empty, Return and Throw, then the observable handle itself: an
 * empty one refuses subscribers, and As selects one payload of an object that offers two.
 */
#include "support/RxMarbles.hpp"

#include <gtest/gtest.h>

namespace {

using rxtest::Join;
using rxtest::Log;
using rxtest::Record;

TEST(Sources, DeliverTheirFixedSequenceToEverySubscriber) {
  struct Case {
    std::string name;
    rx::Observable<int> source;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"Never", rx::Never<int>(), ""},
      {"Empty", rx::Empty<int>(), "|"},
      {"Return", rx::Return(7), "7 |"},
      {"Throw", rx::Throw<int>(rxtest::Error("bad")), "#bad"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The second pass shows that a source starts afresh for each subscriber and is not used up by
    // the first.
    for (int subscriber = 0; subscriber < 2; ++subscriber) {
      Log log;
      c.source.Subscribe(Record<int>(log)).Dispose();
      EXPECT_EQ(Join(log), c.expected);
    }
  }
  // A null exception pointer is rejected when the source is built, before anyone subscribes.
  EXPECT_THROW(rx::Throw<int>(nullptr), std::invalid_argument);
}

TEST(Sources, NeverDoesNotKeepItsObserver) {
  auto probe = std::make_shared<int>(0);
  std::weak_ptr<int> watch = probe;
  auto sub = rx::Never<int>().Subscribe([probe](int) {});
  // The handler's copy is now the only possible owner, so an expired watch proves the observer was
  // let go while sub is still held.
  probe.reset();
  EXPECT_TRUE(watch.expired());
  sub.Dispose();
}

TEST(Observable, AnEmptyHandleCannotBeSubscribed) {
  rx::Observable<int> empty;
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_THROW(empty.Subscribe([](int) {}), std::logic_error);
}

// An object that is the observable of two payloads, as a game stream can be.
class InputEvents : public rx::IObservable<int>, public rx::IObservable<std::string> {
 public:
  // The two overloads differ only in the observer's payload type, and each forwards to its own
  // subject.
  rx::Subscription Subscribe(rx::ObserverPtr<int> observer) override { return taps_.Subscribe(std::move(observer)); }
  rx::Subscription Subscribe(rx::ObserverPtr<std::string> observer) override {
    return keys_.Subscribe(std::move(observer));
  }
  rx::Subject<int> taps_;
  rx::Subject<std::string> keys_;
};

TEST(Observable, AsPicksOneSideOfAnObjectWithSeveralPayloads) {
  InputEvents events;
  Log log;
  auto taps = rx::As<int>(events).Subscribe(Record<int>(log, "tap"));
  auto keys = rx::As<std::string>(events).Subscribe(Record<std::string>(log, "key"));
  events.taps_.OnNext(3);
  events.keys_.OnNext("Escape");
  EXPECT_EQ(Join(log), "tap:3 key:Escape");
  taps.Dispose();
  keys.Dispose();
}

}  // namespace
