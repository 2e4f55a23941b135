/*
 * Checks the connectable streams made by Publish and Replay: observers gather on the shared
 * stream, and Connect makes the one subscription to the source. The later tests run the same steps
 * over both kinds and cover what happens to the connection when an observer throws, the source
 * fails to subscribe or the source ends.
 */
#include "support/RxMarbles.hpp"

#include <gtest/gtest.h>

namespace {

using rxtest::Join;
using rxtest::Log;
using rxtest::Record;

TEST(Publish, SharesOneSourceSubscriptionFromConnectOn) {
  rx::Subject<int> source;
  auto shared = source.AsObservable().Publish();
  Log log;
  auto a = shared.Subscribe(Record<int>(log, "A"));
  auto b = shared.AsObservable().Subscribe(Record<int>(log, "B"));
  // This value is lost to A and B, since nothing is connected yet and Publish keeps no values.
  source.OnNext(1);
  EXPECT_FALSE(source.HasObservers()) << "nothing reaches the source before Connect";

  auto connection = shared.Connect();
  EXPECT_EQ(source.ObserverCount(), 1u);
  EXPECT_EQ(shared.Connect().Get(), connection.Get()) << "a second Connect returns the same connection";
  source.OnNext(2);
  connection.Dispose();
  EXPECT_FALSE(source.HasObservers());
  // Falls between two connections, so it is lost too. A and B stay subscribed to the shared
  // stream, which is why 4 reaches them after the next Connect without a new Subscribe.
  source.OnNext(3);

  auto again = shared.Connect();
  source.OnNext(4);
  source.OnCompleted();
  EXPECT_EQ(Join(log), "A:2 B:2 A:4 B:4 A:| B:|");
  again.Dispose();
}

TEST(Replay, ALateObserverFirstReceivesTheKeptValues) {
  rx::Subject<int> source;
  auto replayed = source.AsObservable().Replay(1);
  auto connection = replayed.Connect();
  source.OnNext(5);
  // Pushes 5 out of the buffer of one, so the late observer starts with 6 and then receives 7
  // live.
  source.OnNext(6);
  Log log;
  auto late = replayed.Subscribe(Record<int>(log));
  source.OnNext(7);
  EXPECT_EQ(Join(log), "6 7");
  late.Dispose();
  connection.Dispose();
}

}  // namespace

namespace {

// Publish and Replay(1) over the same source, for the cases that hold for both.
struct ShareCase {
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  rx::ConnectableObservable<int> (*share)(const rx::Observable<int>&);
  const char* lateSees;  // what an observer that comes after the connection receives
};
// The value 1 arrives during Connect, before the late observer subscribes. Replay(1) hands it over
// later, giving "1 2", while Publish has only the live 2 to give.
const ShareCase kShareCases[] = {
    {"Publish", [](const rx::Observable<int>& s) { return s.Publish(); }, "2"},
    {"Replay(1)", [](const rx::Observable<int>& s) { return s.Replay(1); }, "1 2"},
};

TEST(Publish, AnObserverThatThrowsWhileTheSourceIsConnectedLeavesTheConnectionMade) {
  for (const ShareCase& c : kShareCases) {
    SCOPED_TRACE(c.name);
    rx::BehaviorSubject<int> source(1);  // gives its value at subscription
    auto shared = c.share(source.AsObservable());
    int faultyCalls = 0;
    auto faulty = shared.Subscribe([&](int v) {
      ++faultyCalls;
      // Fails on the value delivered inside Connect and not on 2, so the later OnNext(2) passes
      // without an exception.
      if (v == 1) throw std::runtime_error("handler failed");
    });

    // The observer's error reaches the caller of Connect, once the connection is complete.
    EXPECT_THROW(shared.Connect(), std::runtime_error);
    EXPECT_EQ(source.ObserverCount(), 1u);
    auto connection = shared.Connect();  // the connection that was made; no second subscription
    EXPECT_EQ(source.ObserverCount(), 1u);

    Log log;
    auto late = shared.Subscribe(Record<int>(log));
    source.OnNext(2);
    EXPECT_EQ(Join(log), c.lateSees);
    // One call for 1 during the failed Connect and one for 2 afterwards.
    EXPECT_EQ(faultyCalls, 2);  // the faulty observer was not dropped either

    connection.Dispose();
    EXPECT_FALSE(source.HasObservers());
    late.Dispose();
    faulty.Dispose();
  }
}

TEST(Publish, ASourceThatFailsToSubscribeLeavesTheConnectionToBeMadeAgain) {
  for (const ShareCase& c : kShareCases) {
    SCOPED_TRACE(c.name);
    rx::Subject<int> inner;
    int attempts = 0;
    auto source = rx::Create<int>([&](rx::ObserverPtr<int> observer) {
      // The first attempt throws before inner is subscribed, so there is no source subscription to
      // keep.
      if (++attempts == 1) throw std::runtime_error("not ready");
      return inner.Subscribe(std::move(observer));
    });
    auto shared = c.share(source);
    Log log;
    auto sub = shared.Subscribe(Record<int>(log));
    EXPECT_THROW(shared.Connect(), std::runtime_error);
    // Must subscribe anew. If the failed attempt counted as a connection, attempts would stay at 1
    // and the 2 would not arrive.
    auto connection = shared.Connect();
    EXPECT_EQ(attempts, 2);
    inner.OnNext(2);
    EXPECT_EQ(Join(log), "2");
    connection.Dispose();
    EXPECT_FALSE(inner.HasObservers());
    sub.Dispose();
  }
}

TEST(Publish, ASourceThatEndsIsReleasedWhileTheConnectionStaysMade) {
  for (const ShareCase& c : kShareCases) {
    SCOPED_TRACE(c.name);
    rx::Subject<int> inner;
    int subscribed = 0;
    int released = 0;
    auto source = rx::Create<int>([&](rx::ObserverPtr<int> observer) {
      ++subscribed;
      rx::Subscription subscription = inner.Subscribe(std::move(observer));
      // Wraps the inner subscription to count releases while still passing the dispose on.
      return rx::Subscription::Create([&released, subscription] {
        ++released;
        subscription.Dispose();
      });
    });
    auto shared = c.share(source);
    Log log;
    auto sub = shared.Subscribe(Record<int>(log));
    auto connection = shared.Connect();
    inner.OnNext(1);
    inner.OnCompleted();
    EXPECT_EQ(Join(log), "1 |");
    // The release comes with the completion, while the connection handle is still undisposed.
    EXPECT_EQ(released, 1) << "the source that ended is released";

    EXPECT_EQ(shared.Connect().Get(), connection.Get()) << "the connection stays made";
    // Connecting again after the end does not subscribe to the source a second time; the explicit
    // Dispose below must not release it twice either.
    EXPECT_EQ(subscribed, 1);
    connection.Dispose();
    EXPECT_EQ(released, 1) << "released once";
    sub.Dispose();
  }
}

}  // namespace
