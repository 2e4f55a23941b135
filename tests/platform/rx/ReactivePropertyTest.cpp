/*
 * Checks that a ReactiveProperty gives its current value at subscription and then publishes
 * changes. The harder cases set the value from inside an observer, complete during Subscribe,
 * dispose the property or throw from a handler. The last test reads and observes a property
 * through its read-only forms.
 */
#include "support/RxMarbles.hpp"

#include <gtest/gtest.h>

namespace {

using rxtest::Join;
using rxtest::Log;
using rxtest::Record;

struct SetCase {
  std::string name;
  std::function<void(rx::ReactiveProperty<int>&)> act;
  std::string expected;  // the observer subscribed on a property holding 1
  int value;
};

TEST(ReactiveProperty, ReplaysItsValueOnSubscribeAndPublishesOnlyChangesUnlessForced) {
  const std::vector<SetCase> cases = {
      {"same value", [](auto& p) { p.SetValue(1); }, "1", 1},
      {"new value", [](auto& p) { p.SetValue(2); }, "1 2", 2},
      {"back and forth",
       [](auto& p) {
         // The second SetValue(2) equals the current value and is silent; going back to 1 is a
         // change again, hence "1 2 1".
         p.SetValue(2);
         p.SetValue(2);
         p.SetValue(1);
       },
       "1 2 1", 1},
      {"forced same value", [](auto& p) { p.SetValueAndForceNotify(1); }, "1 1", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rx::ReactiveProperty<int> property(1);
    Log log;
    auto sub = property.AsObservable().Subscribe(Record<int>(log));
    c.act(property);
    EXPECT_EQ(Join(log), c.expected);
    EXPECT_EQ(property.Value(), c.value);
    sub.Dispose();
  }
}

TEST(ReactiveProperty, AValueSetDuringADeliveryDoesNotChangeWhatLaterObserversOfThatRoundReceive) {
  rx::ReactiveProperty<std::string> property("start");
  Log log;
  auto a = property.AsObservable().Subscribe([&](const std::string& v) {
    log.push_back("A:" + v);
    // Sets the value while the outer round is still under way and B has not had its turn.
    if (v == "outer value, long enough for the heap") property.SetValue("nested value");
  });
  auto b = property.AsObservable().Subscribe(Record<std::string>(log, "B"));
  // Drops the "start" that each observer received at subscription.
  log.clear();
  property.SetValue("outer value, long enough for the heap");
  // The nested round runs to its end first, reaching A and B. Then the outer round resumes with B,
  // which must still get the outer value although the property already holds the nested one.
  EXPECT_EQ(Join(log),
            "A:outer value, long enough for the heap A:nested value B:nested value "
            "B:outer value, long enough for the heap");
  EXPECT_EQ(property.Value(), "nested value");
  a.Dispose();
  b.Dispose();
}

TEST(ReactiveProperty, AnObserverThatSetsTheValueWhileReceivingItsFirstEndsOnTheCurrentValue) {
  rx::ReactiveProperty<int> property(1);
  Log log;
  auto sub = property.AsObservable().Subscribe([&](int v) {
    log.push_back(std::to_string(v));
    // Counts up to a cap of 3. At 3 the value set equals the current one, so nothing is published
    // and the chain ends.
    property.SetValue(v + 1 > 3 ? 3 : v + 1);
  });
  EXPECT_EQ(Join(log), "1 2 3");
  sub.Dispose();
}

TEST(ReactiveProperty, FirstCompletesInsideSubscribeAndLeavesNoObserverBehind) {
  rx::ReactiveProperty<int> property(5);
  Log log;
  auto sub = property.AsObservable().First().Subscribe(Record<int>(log));
  EXPECT_EQ(Join(log), "5 |");
  // First completes on the 5 delivered inside Subscribe, before sub is assigned, so the release
  // cannot rely on the caller disposing the handle.
  EXPECT_FALSE(property.HasObservers());
  sub.Dispose();
}

TEST(ReactiveProperty, DisposeCompletesObserversAndLaterSubscribersAtOnce) {
  rx::ReactiveProperty<int> property(1);
  Log log;
  auto sub = property.AsObservable().Subscribe(Record<int>(log, "A"));
  property.Dispose();
  // A second Dispose adds no second completion to the log.
  property.Dispose();
  // Still stores 2, as the check of Value shows, but publishes nothing: the late subscriber
  // receives only the completion.
  property.SetValue(2);
  auto late = property.AsObservable().Subscribe(Record<int>(log, "late"));
  EXPECT_EQ(Join(log), "A:1 A:| late:|");
  EXPECT_TRUE(property.IsDisposed());
  EXPECT_EQ(property.Value(), 2);
  EXPECT_FALSE(property.HasObservers());
}

TEST(ReactiveProperty, AnObserversExceptionPropagatesToTheCodeThatSetTheValue) {
  rx::ReactiveProperty<int> property(0);
  // The property starts at 0, so the delivery at subscription passes and the failure comes from
  // SetValue(1).
  auto sub = property.AsObservable().Subscribe([](int v) {
    if (v == 1) throw std::runtime_error("observer failed");
  });
  EXPECT_THROW(property.SetValue(1), std::runtime_error);
  // The new value stays in place although an observer threw; it is not rolled back.
  EXPECT_EQ(property.Value(), 1);
  EXPECT_NO_THROW(property.SetValue(2));
  sub.Dispose();
}

// What a service hands out: it reads and observes, and carries the operators.
class ScoreService {
 public:
  rx::ReadOnlyReactiveProperty<int> Score() { return score_.AsReadOnly(); }
  // Refers to the service's own member, so the reference must not outlive the service.
  rx::IReadOnlyReactiveProperty<int>& ScoreInterface() { return score_; }
  void Add(int points) { score_.SetValue(score_.Value() + points); }

 private:
  rx::ReactiveProperty<int> score_{0};
};

TEST(ReadOnlyReactiveProperty, ReadsAndObservesTheProperty) {
  ScoreService service;
  rx::ReadOnlyReactiveProperty<int> score = service.Score();
  Log log;
  auto doubled = score.Select([](int v) { return v * 2; }).Subscribe(Record<int>(log, "x2"));
  auto direct = rx::Observable<int>(service.ScoreInterface()).Subscribe(Record<int>(log, "raw"));
  service.Add(5);
  EXPECT_EQ(score.Value(), 5);
  EXPECT_EQ(service.ScoreInterface().Value(), 5);
  // Both observers first get the initial 0, then the 5 in subscription order, doubled to 10 for
  // the first.
  EXPECT_EQ(Join(log), "x2:0 raw:0 x2:10 raw:5");
  // A default-built view has no property to read from, so Value throws.
  EXPECT_THROW((void)rx::ReadOnlyReactiveProperty<int>().Value(), std::logic_error);
  doubled.Dispose();
  direct.Dispose();
}

}  // namespace
