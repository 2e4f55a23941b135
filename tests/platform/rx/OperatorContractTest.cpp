// Every operator against the same rules (see support/RxOperatorContract.hpp): it releases its
// sources on a terminal event, delivers nothing after one, and turns a throwing user function
// into OnError. The sources without an upstream (Return, Empty, Throw, Never, Timer, Interval,
// EveryUpdate) have tests of their own.

#include "ManualScheduler.hpp"
#include "support/RxOperatorContract.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rxtest::FailOnTwo;
using rxtest::Log;
using rxtest::Operator;
using rxtest::OperatorCase;
using rxtest::Record;
using Obs = rx::Observable<int>;

// A shared stream, connected, as the operator under test.
template <typename Share>
OperatorCase Shared(std::string name, Share share) {
  // The returned function runs after this call has ended, so share is captured by value. The
  // second source is ignored.
  return {std::move(name), [share](const Obs& a, const Obs&, Log& log) {
            auto shared = share(a);
            // The observer is attached before Connect, so a value that the source emits while
            // connecting still reaches the log.
            rx::Subscription subscriber = shared.Subscribe(Record<int>(log));
            rx::Subscription connection = shared.Connect();
            // One handle stands for both. Disposing only the subscriber would leave the connection
            // subscribed to a, and the check that the operator releases its sources would fail.
            return rx::Subscription::Create([subscriber, connection] {
              subscriber.Dispose();
              connection.Dispose();
            });
          }};
}

// Builds one case per operator. Nothing is subscribed here: each lambda only composes an
// observable from the two sources it is given later, and operators with a single input ignore b.
// The cases with a delay, a throttle or a frame count emit on the scheduler's clock, so they need
// the caller to move time on.
std::vector<OperatorCase> EveryOperator() {
  // Keeps both operands and their order readable in the result: 1 and 2 give 12, while 2 and 1
  // give 21.
  const auto sum = [](int x, int y) { return x * 10 + y; };
  return {
      Operator("Select", [](const Obs& a, const Obs&) { return a.Select([](int x) { return x * 10; }); }),
      Operator("Where", [](const Obs& a, const Obs&) { return a.Where([](int x) { return x % 2 == 1; }); }),
      Operator("SelectMany", [](const Obs& a, const Obs& b) { return a.SelectMany([b](int) { return b; }); }),
      Operator("Do", [](const Obs& a, const Obs&) { return a.Do([](int) {}); }),
      Operator("AsUnitObservable", [](const Obs& a, const Obs&) { return a.AsUnitObservable(); }),
      Operator("Merge", [](const Obs& a, const Obs& b) { return a.Merge(b); }),
      Operator("Merge over a list",
               [](const Obs& a, const Obs& b) {
                 // The same two sources as in the case before, through the free function that
                 // takes a list, so both ways into Merge are held to the contract.
                 return rx::Merge(std::vector<Obs>{a, b});
               }),
      Operator("CombineLatest", [sum](const Obs& a, const Obs& b) { return a.CombineLatest(b, sum); }),
      Operator("WithLatestFrom", [sum](const Obs& a, const Obs& b) { return a.WithLatestFrom(b, sum); }),
      Operator("Switch", [](const Obs& a, const Obs& b) { return a.Select([b](int) { return b; }).Switch(); }),
      Operator("StartWith", [](const Obs& a, const Obs&) { return a.StartWith(0); }),
      Operator("First", [](const Obs& a, const Obs&) { return a.First(); }),
      Operator("Take", [](const Obs& a, const Obs&) { return a.Take(2); }),
      Operator("Skip", [](const Obs& a, const Obs&) { return a.Skip(1); }),
      Operator("TakeUntil", [](const Obs& a, const Obs& b) { return a.TakeUntil(b); }),
      Operator("TakeWhile", [](const Obs& a, const Obs&) { return a.TakeWhile([](int x) { return x < 3; }); }),
      Operator("DistinctUntilChanged", [](const Obs& a, const Obs&) { return a.DistinctUntilChanged(); }),
      Operator("Scan", [](const Obs& a, const Obs&) { return a.Scan([](int acc, int x) { return acc + x; }); }),
      Operator("Buffer by count", [](const Obs& a, const Obs&) { return a.Buffer(2); }),
      Operator("Buffer by boundary", [](const Obs& a, const Obs& b) { return a.Buffer(b); }),
      Operator("Amb", [](const Obs& a, const Obs& b) { return rx::Amb(a, b); }),
      Operator("Delay", [](const Obs& a, const Obs&) { return a.Delay(0.5); }),
      Operator("Delay on real time", [](const Obs& a, const Obs&) { return a.Delay(0.5, rx::TimeKind::Real); }),
      Operator("DelayFrame", [](const Obs& a, const Obs&) { return a.DelayFrame(1); }),
      Operator("Throttle", [](const Obs& a, const Obs&) { return a.Throttle(0.5); }),
      Operator("ThrottleFirst", [](const Obs& a, const Obs&) { return a.ThrottleFirst(1.5); }),
      Shared("Publish", [](const Obs& a) { return a.Publish(); }),
      Shared("Replay", [](const Obs& a) { return a.Replay(1); }),
  };
}

// Each operator with a user function, that function failing on the value 2.
std::vector<OperatorCase> EveryUserFunction() {
  // Only the left operand passes through FailOnTwo, so a 2 from a throws while a 2 from b is
  // merely added.
  const auto failingSum = [](int x, int y) { return FailOnTwo(x) * 10 + y; };
  return {
      Operator("Select selector", [](const Obs& a, const Obs&) { return a.Select(FailOnTwo); }),
      Operator("Where predicate",
               [](const Obs& a, const Obs&) { return a.Where([](int x) { return FailOnTwo(x) > 0; }); }),
      Operator("SelectMany selector",
               [](const Obs& a, const Obs& b) {
                 // b is captured by value because the selector runs later, when a emits. The
                 // result of FailOnTwo is dropped since only its exception matters here; for other
                 // values the inner stream is b.
                 return a.SelectMany([b](int x) {
                   FailOnTwo(x);
                   return b;
                 });
               }),
      Operator("Do action", [](const Obs& a, const Obs&) { return a.Do([](int x) { FailOnTwo(x); }); }),
      Operator(
          "Do error action",
          [](const Obs& a, const Obs&) {
            // The error action receives no int, so it passes a fixed 2 to force the failure. The
            // case brings its own script, ending in an error, because this action would not run
            // otherwise.
            return a.Do([](int) {}, [](const std::exception_ptr&) { FailOnTwo(2); }, [] {});
          },
          "a1 a#bad"),
      Operator(
          "Do completion action",
          [](const Obs& a, const Obs&) {
            // Here the third action fails, which runs on completion, so the script ends with "a|"
            // instead of an error.
            return a.Do([](int) {}, [](const std::exception_ptr&) {}, [] { FailOnTwo(2); });
          },
          "a1 a|"),
      Operator("CombineLatest selector",
               [failingSum](const Obs& a, const Obs& b) { return a.CombineLatest(b, failingSum); }),
      Operator("WithLatestFrom selector",
               [failingSum](const Obs& a, const Obs& b) { return a.WithLatestFrom(b, failingSum); }),
      Operator("TakeWhile predicate",
               [](const Obs& a, const Obs&) { return a.TakeWhile([](int x) { return FailOnTwo(x) > 0; }); }),
      Operator("DistinctUntilChanged key", [](const Obs& a, const Obs&) { return a.DistinctUntilChanged(FailOnTwo); }),
      Operator("Scan accumulator",
               [](const Obs& a, const Obs&) { return a.Scan([](int acc, int x) { return acc + FailOnTwo(x); }); }),
      Operator("Scan accumulator with a seed",
               [](const Obs& a, const Obs&) { return a.Scan(0, [](int acc, int x) { return acc + FailOnTwo(x); }); }),
  };
}

// Adds a fixed time step to the fixture that installs the hand-driven scheduler. Time stands still
// in these tests unless LetTimePass is called.
class OperatorContract : public rxtest::ManualSchedulerTest {
 protected:
  // Moves both clocks by one second and the frame count by one. One call is enough for the delays
  // of 0.5 on game or real time and for DelayFrame(1). The 1.5 of ThrottleFirst takes two calls:
  // the clock reads 1.0 after the first and 2.0 after the second.
  void LetTimePass() { scheduler.AdvanceFrame(1.0); }
};

TEST_F(OperatorContract, EveryOperatorReleasesItsSourcesAndDeliversNothingAfterItsEnd) {
  // The returned vector lives until the loop ends, so op stays a valid reference. The cases share
  // one scheduler whose clock keeps growing; that does not disturb them, because Schedule adds
  // each delay to the current time.
  for (const OperatorCase& op : EveryOperator()) rxtest::ExpectOperatorContract(op, [this] { LetTimePass(); });
}

TEST_F(OperatorContract, EveryThrowingUserFunctionBecomesOnError) {
  // The helper gets the same time step, so both contract tests run under the same clock rules.
  for (const OperatorCase& op : EveryUserFunction())
    rxtest::ExpectUserFunctionFailureBecomesOnError(op, [this] { LetTimePass(); });
}

}  // namespace
