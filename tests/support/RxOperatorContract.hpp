#pragma once
// The rules every stream operator keeps, checked the same way for each operator:
// - at most one terminal event (completion or error) reaches the subscriber, and it comes last;
// - by the time it does, every subscription the operator made to its sources is released, and
//   Dispose releases them too;
// - after a terminal event or Dispose nothing more reaches the subscriber, even from a source
//   that goes on delivering to an observer it was told to release, or after its own end;
// - a user function (selector, predicate, accumulator, key, action) that throws ends the stream
//   with OnError carrying that exception, and the code that published is not troubled.
//
// An operator is described by how to build it over two probe sources a and b (b where it takes
// a second source) and subscribe a log recorder to it. Time-based operators are given a way to
// let time pass; it runs after every step of a script.

#include "support/RxMarbles.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace rxtest {

// A source that keeps every observer it is given and records the release of each
// subscription. While it runs it behaves like a subject: Deliver reaches the observers still
// subscribed, a terminal event stops it, and an observer that comes after that gets the
// terminal event at once. DeliverToEveryone reaches every observer it was ever given, as a
// source that ignores disposal and its own end would.
class ProbeSource final : public rx::IObservable<int> {
 public:
  rx::Subscription Subscribe(rx::ObserverPtr<int> observer) override {
    auto entry = std::make_shared<Entry>(Entry{std::move(observer), false});
    entries_.push_back(entry);
    if (!end_.empty()) {
      entry->released = true;
      Send(*entry->observer, end_);
      return rx::Subscription();
    }
    return rx::Subscription::Create([entry] { entry->released = true; });
  }

  // `payload` is an integer, "|" for completion or "#text" for an error.
  void Deliver(const std::string& payload) {
    if (!end_.empty()) return;
    if (payload == "|" || payload[0] == '#') end_ = payload;
    const auto entries = entries_;  // an observer may subscribe again during the delivery
    for (const auto& entry : entries) {
      if (!entry->released) Send(*entry->observer, payload);
    }
  }
  void DeliverToEveryone(const std::string& payload) {
    const auto entries = entries_;
    for (const auto& entry : entries) Send(*entry->observer, payload);
  }

  // Subscriptions made and not released yet.
  std::size_t Held() const {
    std::size_t held = 0;
    for (const auto& entry : entries_) held += entry->released ? 0 : 1;
    return held;
  }

 private:
  struct Entry {
    rx::ObserverPtr<int> observer;
    bool released;
  };

  static void Send(rx::IObserver<int>& observer, const std::string& payload) {
    if (payload == "|")
      observer.OnCompleted();
    else if (payload[0] == '#')
      observer.OnError(Error(payload.substr(1)));
    else
      observer.OnNext(std::stoi(payload));
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  std::string end_;  // the terminal event delivered, once there was one
};

struct OperatorCase {
  std::string name;
  // Builds the operator over the sources a and b and subscribes `log` to it.
  std::function<rx::Subscription(const rx::Observable<int>& a, const rx::Observable<int>& b, Log& log)> subscribe;
  // For a case whose user function fails: what to play so that it does.
  std::string failingScript = "b1 a1 a2 a3 b3";
};

// An operator case from `make(a, b)`, which returns the operator's observable.
template <typename Make>
OperatorCase Operator(std::string name, Make make, std::string failingScript = "b1 a1 a2 a3 b3") {
  return {std::move(name),
          [make](const rx::Observable<int>& a, const rx::Observable<int>& b, Log& log) {
            auto stream = make(a, b);
            return stream.Subscribe(Record<typename decltype(stream)::ValueType>(log));
          },
          std::move(failingScript)};
}

// What a failing user function throws.
inline constexpr const char* kUserFunctionFailure = "user function failed";

// A user function's work that fails on the value 2 (and passes any other value on).
inline int FailOnTwo(int x) {
  if (x == 2) throw std::runtime_error(kUserFunctionFailure);
  return x;
}

namespace detail {

inline bool IsTerminal(const std::string& entry) { return entry == "|" || entry.rfind('#', 0) == 0; }

struct ContractRun {
  explicit ContractRun(const OperatorCase& op) : op(op) {}

  void Play(const std::string& script, const std::function<void()>& letTimePass) {
    std::istringstream steps(script);
    std::string step;
    while (steps >> step) {
      ProbeSource& source = step[0] == 'a' ? a : b;
      EXPECT_NO_THROW(source.Deliver(step.substr(1))) << "at " << step;
      letTimePass();
    }
    for (int i = 0; i < 3; ++i) letTimePass();
  }
  // Every source delivers every kind of event, to every observer it was ever given.
  void Misbehave(const std::function<void()>& letTimePass) {
    for (const char* payload : {"7", "|", "#late"}) {
      EXPECT_NO_THROW(a.DeliverToEveryone(payload));
      EXPECT_NO_THROW(b.DeliverToEveryone(payload));
    }
    for (int i = 0; i < 3; ++i) letTimePass();
  }
  std::size_t Held() const { return a.Held() + b.Held(); }
  // The log's terminal event, or "" when none came; fails when one came before the end, or twice.
  std::string Ended() const {
    for (std::size_t i = 0; i < log.size(); ++i) {
      if (!IsTerminal(log[i])) continue;
      EXPECT_EQ(i + 1, log.size()) << "something came after the terminal event: " << Join(log);
      return log[i];
    }
    return "";
  }

  const OperatorCase& op;
  ProbeSource a;
  ProbeSource b;
  Log log;
};

// Checks the log's grammar and the releases once the script has run, then that nothing
// reaches the subscriber any more after the end or the Dispose.
inline void ExpectTheEndKept(ContractRun& run, rx::Subscription& subscription,
                             const std::function<void()>& letTimePass) {
  const std::string end = run.Ended();
  if (!end.empty()) {
    EXPECT_EQ(run.Held(), 0u) << "a source is still held after the terminal event " << end;
    const Log ended = run.log;
    run.Misbehave(letTimePass);
    EXPECT_EQ(Join(run.log), Join(ended)) << "something came after the terminal event";
  }
  subscription.Dispose();
  EXPECT_EQ(run.Held(), 0u) << "a source is still held after Dispose";
  const Log disposed = run.log;
  run.Misbehave(letTimePass);
  EXPECT_EQ(Join(run.log), Join(disposed)) << "something came after Dispose";
}

}  // namespace detail

// The scripts every operator is played: a source completes or fails, the second source ends
// first (with or without a value), or nothing ends and the subscriber disposes.
inline const std::vector<std::string>& ContractScripts() {
  static const std::vector<std::string> scripts = {
      "a1 b1 a2 b2 a|", "a1 b1 a#bad", "a1 b1 b#bad", "a1 b1 b| a3 a|", "b| a1 a2 a|", "a1 b1 a2 b2",
  };
  return scripts;
}

// Checks the terminal-event rules for `op`, once for each of the contract scripts.
inline void ExpectOperatorContract(
    const OperatorCase& op, const std::function<void()>& letTimePass = [] {}) {
  bool delivered = false;  // a value, in some script
  for (const std::string& script : ContractScripts()) {
    SCOPED_TRACE(op.name + ", playing \"" + script + "\"");
    detail::ContractRun run(op);
    rx::Subscription subscription = op.subscribe(run.a, run.b, run.log);
    run.Play(script, letTimePass);
    for (const std::string& entry : run.log) delivered = delivered || !detail::IsTerminal(entry);
    detail::ExpectTheEndKept(run, subscription, letTimePass);
  }
  // A check of an operator that never delivered a value (time that never passed, say) proves
  // little.
  EXPECT_TRUE(delivered) << op.name << " delivered no value for any script";
}

// Checks that the failure of `op`'s user function (see FailOnTwo) ends its stream with OnError
// carrying the failure, with the terminal-event rules kept.
inline void ExpectUserFunctionFailureBecomesOnError(
    const OperatorCase& op, const std::function<void()>& letTimePass = [] {}) {
  SCOPED_TRACE(op.name + ", playing \"" + op.failingScript + "\"");
  detail::ContractRun run(op);
  rx::Subscription subscription = op.subscribe(run.a, run.b, run.log);
  run.Play(op.failingScript, letTimePass);
  EXPECT_EQ(run.Ended(), std::string("#") + kUserFunctionFailure) << Join(run.log);
  detail::ExpectTheEndKept(run, subscription, letTimePass);
}

}  // namespace rxtest
