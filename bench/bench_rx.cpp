// Reactive streams: the cost of one emission on the paths the game uses every frame.
//
// Each benchmark also reports `allocs/emit`, counted by the replaced global operator new over
// the timed loop: emission must not allocate (subscribing may).

#include "platform/rx/Rx.hpp"
#include "support/AllocationCounter.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

// Runs the timed loop and reports the allocations made inside it, per iteration.
template <typename F>
void Measure(benchmark::State& state, F&& emit) {
  int64_t before = bench_support::Allocations();
  for (auto _ : state) emit();
  int64_t during = bench_support::Allocations() - before;
  state.counters["allocs/emit"] =
      benchmark::Counter(static_cast<double>(during) / static_cast<double>(state.iterations()));
}

void SubjectEmit(benchmark::State& state) {
  rx::Subject<int> subject;
  std::int64_t sum = 0;
  std::vector<rx::Subscription> subscriptions;
  for (int64_t i = 0; i < state.range(0); ++i)
    subscriptions.push_back(subject.AsObservable().Subscribe([&sum](int v) { sum += v; }));
  int value = 0;
  Measure(state, [&] { subject.OnNext(++value & 0xffff); });
  benchmark::DoNotOptimize(sum);
  for (auto& s : subscriptions) s.Dispose();
}
BENCHMARK(SubjectEmit)->Arg(1)->Arg(10)->Arg(100);

void SelectWhereSubscribe(benchmark::State& state) {
  rx::Subject<int> subject;
  std::int64_t sum = 0;
  auto subscription = subject.AsObservable()
                          .Select([](int v) { return v * 3; })
                          .Where([](int v) { return (v & 1) == 0; })
                          .Subscribe([&sum](int v) { sum += v; });
  int value = 0;
  Measure(state, [&] { subject.OnNext(++value & 0xffff); });
  benchmark::DoNotOptimize(sum);
  subscription.Dispose();
}
BENCHMARK(SelectWhereSubscribe);

void ReactivePropertySet(benchmark::State& state) {
  rx::ReactiveProperty<int> property(0);
  std::int64_t sum = 0;
  auto subscription = property.AsObservable().Subscribe([&sum](int v) { sum += v; });
  int value = 0;
  Measure(state, [&] {
    value ^= 1;  // alternate two values, so every set publishes
    property.SetValue(value);
  });
  benchmark::DoNotOptimize(sum);
  subscription.Dispose();
}
BENCHMARK(ReactivePropertySet);

}  // namespace
