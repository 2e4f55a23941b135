// A headless frame of the shipped main scene with its eight menus loaded, no rendering: the
// loading menu shown and start-up waiting, so nothing changes from frame to frame. Reports the
// heap allocations a frame makes (none are expected).
#include "app/CommandLine.hpp"
#include "app/GameSetup.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/scene/SceneManager.hpp"
#include "platform/log/Log.hpp"
#include "platform/storage/DataFolder.hpp"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

namespace {
std::atomic<int64_t> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void BM_MainSceneFrame(benchmark::State& state) {
  char pattern[] = "/tmp/velmora-bench-main-XXXXXX";
  const std::filesystem::path folder = mkdtemp(pattern);
  {
    app::AppOptions options;
    options.headless = true;
    options.scene = "Main";
    storage::DataFolder data(folder);
    app::GameSetup setup(options, data);
    setup.LoadStartScene();
    engine::Runtime& runtime = setup.runtime();
    // Past the loading menu's show animation and the text loading.
    for (int i = 0; i < 120; ++i) runtime.Step();
    if (runtime.sceneManager().CurrentSceneName() != "Main") state.SkipWithError("the main scene did not load");

    const int64_t before = allocations.load();
    for (auto _ : state) runtime.Step();
    state.counters["allocs/frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MainSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
