// A headless frame of the shipped main scene with its eight menus loaded, no rendering: the
// loading menu shown and start-up waiting, so nothing changes from frame to frame. Reports the
// heap allocations a frame makes (none are expected).
#include "app/CommandLine.hpp"
#include "app/GameSetup.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/scene/SceneManager.hpp"
#include "platform/log/Log.hpp"
#include "platform/storage/DataFolder.hpp"

#include "support/AllocationCounter.hpp"
#include "support/ScratchFolder.hpp"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

namespace {

void BM_MainSceneFrame(benchmark::State& state) {
  const testing_support::ScratchFolder folder("velmora-bench-main");
  {
    app::AppOptions options;
    options.headless = true;
    options.scene = "Main";
    storage::DataFolder data(folder.Path());
    app::GameSetup setup(options, data);
    setup.LoadStartScene();
    engine::Runtime& runtime = setup.runtime();
    // Past the loading menu's show animation and the text loading.
    for (int i = 0; i < 120; ++i) runtime.Step();
    if (runtime.sceneManager().CurrentSceneName() != "Main") state.SkipWithError("the main scene did not load");

    const int64_t before = bench_support::Allocations();
    for (auto _ : state) runtime.Step();
    state.counters["allocs/frame"] =
        static_cast<double>(bench_support::Allocations() - before) / static_cast<double>(state.iterations());
  }
}
BENCHMARK(BM_MainSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
