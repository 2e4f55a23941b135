// Frame-loop cost of the engine runtime, headless.
//   EmptyFrame: a frame with nothing in the scene (target <= 2 us).
//   FrameWith1000Components: 1,000 objects each with one component whose Update does
//   nothing (target <= 20 us per frame).

#include "platform/engine/Runtime.hpp"

#include <benchmark/benchmark.h>

namespace {

class EmptyUpdate final : public engine::Component {
 protected:
  void Update() override { benchmark::ClobberMemory(); }
};

void EmptyFrame(benchmark::State& state) {
  engine::Runtime runtime;
  runtime.Step();
  for (auto _ : state) runtime.Step();
}
BENCHMARK(EmptyFrame);

void FrameWith1000Components(benchmark::State& state) {
  engine::Runtime runtime;
  for (int i = 0; i < 1000; ++i) runtime.CreateObject("Object").AddComponent<EmptyUpdate>();
  runtime.Step();  // every component has started
  for (auto _ : state) runtime.Step();
  state.counters["components"] = static_cast<double>(runtime.ComponentCount());
}
BENCHMARK(FrameWith1000Components);

}  // namespace
