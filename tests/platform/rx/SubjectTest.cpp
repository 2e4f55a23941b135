/*
 * Pins down how a Subject delivers when observers act on it from inside their own callbacks:
 * publishing, subscribing, disposing, throwing, completing or destroying it. The fixture's
 * observers append "name:value" to a shared log before they react, so the joined log shows the
 * exact order of nested and outer rounds. Tests that need terminal events or a subject of their
 * own subscribe directly instead. In the expected strings "|" stands for completion and "#text"
 * for an error.
 */
#include "support/RxMarbles.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

using rxtest::Error;
using rxtest::Join;
using rxtest::Log;
using rxtest::Record;

class SubjectTest : public ::testing::Test {
 protected:
  // The destructor body runs before the fields are destroyed, so the callbacks, which point into
  // this fixture, are detached while the subject and the log still exist.
  ~SubjectTest() override { subscriptions.Dispose(); }

  // Subscribes a named observer that logs "name:value" and then runs `react`.
  template <typename F>
  rx::Subscription Observe(const std::string& name, F react) {
    // Logging comes before `react`, so anything that `react` publishes appears after this entry.
    // `react` is copied into the callback, but whatever it captured by reference must outlive the
    // subscription.
    auto subscription = subject.AsObservable().Subscribe([this, name, react](int value) mutable {
      log.push_back(name + ":" + std::to_string(value));
      react(value);
    });
    // The composite releases the observer at teardown, while the returned handle lets a test
    // dispose it earlier.
    subscriptions.Add(subscription);
    return subscription;
  }
  rx::Subscription Observe(const std::string& name) {
    return Observe(name, [](int) {});
  }

  rx::Subject<int> subject;
  Log log;
  rx::CompositeDisposable subscriptions;
};

TEST_F(SubjectTest, DeliversSynchronouslyInSubscriptionOrder) {
  Observe("A");
  Observe("B");
  Observe("C");
  subject.OnNext(1);
  EXPECT_EQ(Join(log), "A:1 B:1 C:1");
}

TEST_F(SubjectTest, ANestedPublicationCompletesItsRoundBeforeTheOuterRoundGoesOn) {
  Observe("A", [this](int v) {
    // The check on 1 ends the recursion: the nested 2 reaches A as well and must not publish
    // again.
    if (v == 1) subject.OnNext(2);
  });
  Observe("B");
  Observe("C");
  subject.OnNext(1);
  // A logs 1 and publishes 2, which goes through A, B and C before B and C get the outer 1.
  EXPECT_EQ(Join(log), "A:1 A:2 B:2 C:2 B:1 C:1");
}

TEST_F(SubjectTest, AnObserverAddedDuringADeliveryDoesNotReceiveTheValueInFlight) {
  Observe("A", [this](int v) {
    // D is added only on 1, so the second publication does not add another one.
    if (v == 1) Observe("D");
  });
  Observe("B");
  subject.OnNext(1);
  subject.OnNext(2);
  EXPECT_EQ(Join(log), "A:1 B:1 A:2 B:2 D:2");
}

TEST_F(SubjectTest, AnObserverDisposedDuringADeliveryIsNotCalledAfterwards) {
  // Declared before A subscribes because A's callback captures it by reference, and filled in only
  // once C has its place behind A.
  rx::Subscription c;
  Observe("A", [&](int) { c.Dispose(); });
  Observe("B");
  c = Observe("C");
  subject.OnNext(1);
  subject.OnNext(2);
  // C is still waiting for its turn when A disposes it on 1, so it logs nothing. On 2, A disposes
  // the same handle again, which must change nothing.
  EXPECT_EQ(Join(log), "A:1 B:1 A:2 B:2");
  EXPECT_EQ(subject.ObserverCount(), 2u);
}

TEST_F(SubjectTest, AnObserverMayDisposeItselfDuringItsOwnDelivery) {
  rx::Subscription a;
  // The callback reads `a` when it runs, not when it is created, so the handle has been assigned
  // by the time 1 is published.
  a = Observe("A", [&](int) { a.Dispose(); });
  Observe("B");
  subject.OnNext(1);
  subject.OnNext(2);
  EXPECT_EQ(Join(log), "A:1 B:1 B:2");
}

TEST(Subject, AnObserverMayDestroyTheSubjectDuringADelivery) {
  // Held by a pointer so that the callback can end the subject's lifetime while OnNext is still
  // running on it.
  auto subject = std::make_unique<rx::Subject<int>>();
  Log log;
  auto a = subject->AsObservable().Subscribe([&](int v) {
    log.push_back("A:" + std::to_string(v));
    subject.reset();
  });
  auto b = subject->AsObservable().Subscribe([&](int v) { log.push_back("B:" + std::to_string(v)); });
  subject->OnNext(1);
  EXPECT_EQ(Join(log), "A:1") << "observers of a destroyed subject are not called any more";
  // Both handles outlive the subject, so disposing them must work without it.
  a.Dispose();
  b.Dispose();
}

TEST_F(SubjectTest, EachObserverReceivesTheValueAsPublishedEvenIfThePublishersFieldChanges) {
  rx::Subject<std::string> names;
  std::string field = "a value long enough to live on the heap";
  std::vector<std::string> seen;
  auto a = names.AsObservable().Subscribe([&](const std::string& v) {
    seen.push_back(v);
    field = "changed by the first observer";
  });
  auto b = names.AsObservable().Subscribe([&](const std::string& v) { seen.push_back(v); });
  // The argument is the very string that the first observer overwrites. If the subject passed on a
  // plain reference to it, the second observer would see the changed text.
  names.OnNext(field);
  EXPECT_EQ(seen, (std::vector<std::string>{"a value long enough to live on the heap",
                                            "a value long enough to live on the heap"}));
  a.Dispose();
  b.Dispose();
}

TEST_F(SubjectTest, AnObserversExceptionPropagatesToThePublisherAndStopsThatRoundOnly) {
  Observe("A");
  Observe("B", [](int v) {
    if (v == 1) throw std::runtime_error("observer failed");
  });
  Observe("C");
  EXPECT_THROW(subject.OnNext(1), std::runtime_error);
  subject.OnNext(2);
  // B throws on 1, so C never gets that value, but all three observers are still subscribed for 2.
  EXPECT_EQ(Join(log), "A:1 B:1 A:2 B:2 C:2");
}

struct TerminalCase {
  std::string name;
  bool error;
  std::string expected;
};

// A and C throw from their terminal handlers and B only records. All three must be reached,
// "first" must come out of the publishing call, and the "second" thrown by C must not replace it.
TEST(Subject, ATerminalEventReachesEveryObserverThenTheFirstObserverExceptionIsRethrown) {
  for (const auto& c :
       std::vector<TerminalCase>{{"error", true, "A:#boom B:#boom C:#boom"}, {"completion", false, "A:| B:| C:|"}}) {
    SCOPED_TRACE(c.name);
    rx::Subject<int> subject;
    Log log;
    // Each handler logs before it throws, so the log shows that the observer was reached even
    // though its exception may be dropped.
    auto throwing = [&log](const std::string& name, const std::string& text) {
      return rx::MakeObserver<int>([](int) {},
                                   [&log, name, text](const std::exception_ptr& e) {
                                     log.push_back(name + ":" + rxtest::ErrorText(e));
                                     throw std::runtime_error(text);
                                   },
                                   [&log, name, text] {
                                     log.push_back(name + ":|");
                                     throw std::runtime_error(text);
                                   });
    };
    auto a = subject.AsObservable().Subscribe(throwing("A", "first"));
    auto b = subject.AsObservable().Subscribe(Record<int>(log, "B"));
    auto d = subject.AsObservable().Subscribe(throwing("C", "second"));
    try {
      if (c.error)
        subject.OnError(Error("boom"));
      else
        subject.OnCompleted();
      ADD_FAILURE() << "the observer's exception was swallowed";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "first");
    }
    EXPECT_EQ(Join(log), c.expected);
    EXPECT_TRUE(subject.IsStopped());
    // The observers must be released even though two of their handlers threw.
    EXPECT_FALSE(subject.HasObservers());

    log.clear();
    auto late = subject.AsObservable().Subscribe(Record<int>(log, "late"));
    subject.OnNext(5);
    subject.OnCompleted();
    // The single entry also shows that OnNext(5) and the second OnCompleted have no effect on a
    // stopped subject.
    EXPECT_EQ(Join(log), c.error ? "late:#boom" : "late:|") << "a late subscriber gets the terminal event at once";
  }
}

TEST(Subject, AnErrorWithoutAHandlerIsRaisedAgainToThePublisher) {
  rx::Subject<int> subject;
  // With only a value handler given, the error has nowhere to go but back to the caller of
  // OnError.
  auto sub = subject.AsObservable().Subscribe([](int) {});
  EXPECT_THROW(subject.OnError(Error("unhandled")), std::runtime_error);
  sub.Dispose();
}

TEST_F(SubjectTest, CompletingFromInsideADeliveryEndsTheOuterRoundToo) {
  Observe("A", [this](int) { subject.OnCompleted(); });
  Observe("B");
  // Observe logs values only, so this extra recorder is what makes the completion visible in the
  // log.
  auto b = subject.AsObservable().Subscribe(Record<int>(log, "end"));
  subject.OnNext(1);
  // A completes the subject while 1 is still going round, so neither B nor "end" receives that 1.
  EXPECT_EQ(Join(log), "A:1 end:|") << "no value may follow the completion";
  b.Dispose();
}

TEST(Subject, ObserversAddedOrDisposedDuringTheTerminalRoundFollowTheSnapshot) {
  rx::Subject<int> subject;
  Log log;
  rx::Subscription c;
  rx::Subscription added;
  auto a = subject.AsObservable().Subscribe([](int) {}, [](const std::exception_ptr&) {},
                                            [&] {
                                              log.push_back("A:|");
                                              c.Dispose();
                                              added = subject.AsObservable().Subscribe(Record<int>(log, "added"));
                                            });
  auto b = subject.AsObservable().Subscribe(Record<int>(log, "B"));
  c = subject.AsObservable().Subscribe(Record<int>(log, "C"));
  subject.OnCompleted();
  // Subscribing to the already stopped subject completes "added" at once, inside A's handler and
  // so before B's turn. C was disposed by A before its own turn and is skipped.
  EXPECT_EQ(Join(log), "A:| added:| B:|");
  a.Dispose();
  b.Dispose();
}

}  // namespace
