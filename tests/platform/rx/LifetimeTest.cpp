// Who keeps a subscription alive: dropping the handle does not unsubscribe; Dispose, a
// terminal event or the source going away releases the whole chain, with nothing left
// behind in a reference cycle.
#include "support/RxMarbles.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Obs = rx::Observable<int>;

// A named chain over two sources. Chains that need just one ignore the second.
struct ChainCase {
  std::string name;
  std::function<Obs(Obs, Obs)> make;
};

// The shared table for the tests below. Each chain must still deliver after "a1 b1 a2 b2" when a
// and then b publish 3, so none may end early: the TakeUntil stop signal, for instance, needs a
// value above 100.
std::vector<ChainCase> Chains() {
  return {
      {"Select Where",
       [](const Obs& a, const Obs&) { return a.Select([](int x) { return x; }).Where([](int) { return true; }); }},
      {"Merge", [](const Obs& a, const Obs& b) { return a.Merge(b); }},
      {"CombineLatest",
       [](const Obs& a, const Obs& b) { return a.CombineLatest(b, [](int x, int y) { return x + y; }); }},
      {"WithLatestFrom", [](const Obs& a, const Obs& b) { return a.WithLatestFrom(b, [](int x, int) { return x; }); }},
      {"SelectMany", [](const Obs& a, const Obs& b) { return a.SelectMany([b](int) { return b; }); }},
      {"Switch", [](const Obs& a, const Obs& b) { return a.Select([b](int) { return b; }).Switch(); }},
      {"TakeUntil", [](const Obs& a, const Obs& b) { return a.TakeUntil(b.Where([](int x) { return x > 100; })); }},
      {"Buffer by boundary",
       [](const Obs& a, const Obs& b) { return a.Buffer(b).Select([](const auto& v) { return int(v.size()); }); }},
      {"Amb", [](const Obs& a, const Obs& b) { return rx::Amb(a, b); }},
      {"StartWith DistinctUntilChanged Scan",
       [](const Obs& a, const Obs&) {
         // StartWith delivers 0 inside Subscribe; 1, 2 and later 3 all differ from their
         // predecessors, so DistinctUntilChanged holds none of them back.
         return a.StartWith(0).DistinctUntilChanged().Scan([](int s, int x) { return s + x; });
       }},
  };
}

// Subscribes the chain with an observer that holds `probe`, and plays "a1 b1 a2 b2".
rx::Subscription SubscribeAndPlay(const ChainCase& c, rx::Subject<int>& a, rx::Subject<int>& b, int& received,
                                  std::shared_ptr<int> probe) {
  // The value callback owns the probe, so the probe lives exactly as long as some part of the
  // chain still holds the observer. The error callback is empty so that an OnError ends the chain
  // without an exception.
  auto sub = c.make(a, b).Subscribe([&received, probe = std::move(probe)](int) { ++received; },
                                    [](const std::exception_ptr&) {});
  rxtest::Play("a1 b1 a2 b2", {{'a', &a}, {'b', &b}});
  return sub;
}

TEST(Lifetime, DroppingTheHandleKeepsTheChainRunningUntilTheSourcesGoAway) {
  for (const auto& c : Chains()) {
    SCOPED_TRACE(c.name);
    auto probe = std::make_shared<int>(0);
    std::weak_ptr<int> watch = probe;
    int received = 0;
    {
      rx::Subject<int> a;
      rx::Subject<int> b;
      // Moving the probe leaves the chain as its only owner, so `watch` tells whether the observer
      // still exists.
      SubscribeAndPlay(c, a, b, received, std::move(probe));  // handle dropped
      int before = received;
      // Both sources publish because the chains react to different ones: Buffer passes a list on
      // at b's value, while Select reacts to a alone.
      a.OnNext(3);
      b.OnNext(3);
      EXPECT_GT(received, 0);
      EXPECT_GT(received, before) << "the chain still runs without its handle";
      EXPECT_FALSE(watch.expired());
    }
    EXPECT_TRUE(watch.expired()) << "the chain must be released once its sources are gone";
  }
}

TEST(Lifetime, DisposeReleasesTheChainWhileTheSourcesLive) {
  for (const auto& c : Chains()) {
    SCOPED_TRACE(c.name);
    rx::Subject<int> a;
    rx::Subject<int> b;
    auto probe = std::make_shared<int>(0);
    std::weak_ptr<int> watch = probe;
    int received = 0;
    auto sub = SubscribeAndPlay(c, a, b, received, std::move(probe));
    sub.Dispose();
    // The handle itself could keep parts of the chain alive, so it is cleared before the probe is
    // checked.
    sub = {};
    EXPECT_FALSE(a.HasObservers());
    EXPECT_FALSE(b.HasObservers());
    EXPECT_TRUE(watch.expired());
  }
}

TEST(Lifetime, ACompletedChainIsReleasedEvenIfNeverDisposed) {
  for (const auto& c : Chains()) {
    SCOPED_TRACE(c.name);
    rx::Subject<int> a;
    rx::Subject<int> b;
    auto probe = std::make_shared<int>(0);
    std::weak_ptr<int> watch = probe;
    int received = 0;
    SubscribeAndPlay(c, a, b, received, std::move(probe));
    // Both sources end, so neither can keep the chain alive, whichever of them it was still
    // listening to. The subjects themselves live on, so the release must come from the terminal
    // event and not from their destruction.
    a.OnError(rxtest::Error("end"));
    b.OnError(rxtest::Error("end"));
    EXPECT_FALSE(a.HasObservers());
    EXPECT_FALSE(b.HasObservers());
    EXPECT_TRUE(watch.expired());
  }
}

}  // namespace
