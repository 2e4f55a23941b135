// Reactive streams: the cost of one emission on the paths the game uses every frame.
//
// Each benchmark also reports `allocs/emit`, counted by the global operator new below over
// the timed loop: emission must not allocate (subscribing may).

#include "platform/rx/Rx.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

namespace {
std::uint64_t allocations = 0;  // single-threaded benchmarks: a plain counter is enough
}  // namespace

// Kept out of line: inlined, g++ would pair the malloc in one with the free in the other
// and warn about a mismatched allocation.
[[gnu::noinline]] void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Runs the timed loop and reports the allocations made inside it, per iteration.
template <typename F>
void Measure(benchmark::State& state, F&& emit) {
  std::uint64_t before = allocations;
  for (auto _ : state) emit();
  std::uint64_t during = allocations - before;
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
