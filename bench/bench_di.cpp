// The container's start-up cost: 500 eager singletons of distinct types, each injected with its
// neighbour and carrying both lifecycle hooks, measured from binding through Start to teardown.

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <utility>

#include "platform/di/Di.hpp"

namespace {

constexpr int kServices = 500;

template <int N>
struct IService {
  virtual ~IService() = default;
  virtual int Number() const = 0;
};

template <int N>
struct Service final : IService<N>, di::IInitializable, di::IDisposable {
  using Contracts = di::Interfaces<IService<N>>;
  IService<(N + 1) % kServices>* next = nullptr;
  int started = 0;

  int Number() const override { return N; }
  void Inject(di::Injector& in) { in(next); }
  void Initialize() override { started = next->Number(); }
  void Dispose() override { started = 0; }
};

template <int... N>
void BindServices(di::DiContainer& container, std::integer_sequence<int, N...>) {
  // A list rather than a fold expression: compilers limit how deeply a fold may nest.
  (void)std::initializer_list<int>{(container.BindSingle<Service<N>>(di::ContractsOf<Service<N>>{}), 0)...};
}

void BM_StartFiveHundredEagerSingletons(benchmark::State& state) {
  for (auto _ : state) {
    di::DiContainer container;
    BindServices(container, std::make_integer_sequence<int, kServices>{});
    container.Start();
    benchmark::DoNotOptimize(&container.Resolve<IService<0>>());
    container.Dispose();
  }
  state.SetItemsProcessed(state.iterations() * kServices);
}
BENCHMARK(BM_StartFiveHundredEagerSingletons)->Unit(benchmark::kMicrosecond);

}  // namespace
