// Storage costs the game pays on the main thread: saving one changed setting, and writing the
// save file (64 KiB is well above a real one).
#include "support/ScratchFolder.hpp"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/SqliteSettingsStore.hpp"

namespace {

namespace fs = std::filesystem;

using testing_support::ScratchFolder;

// Target: at most 200 µs per iteration.
void BM_SetIntAndSave(benchmark::State& state) {
  const ScratchFolder folder;
  storage::SqliteSettingsStore store(folder.Path() / "settings.db");
  int32_t value = 0;
  for (auto _ : state) {
    store.SetInt("best score", ++value);
    store.Save();
  }
}
BENCHMARK(BM_SetIntAndSave)->Unit(benchmark::kMicrosecond);

void BM_WriteFileAtomically64KiB(benchmark::State& state) {
  const ScratchFolder folder;
  const fs::path path = folder.Path() / "userSaveData.json";
  const std::string bytes(size_t{64} * 1024, 'x');
  for (auto _ : state) storage::WriteFileAtomically(path, bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_WriteFileAtomically64KiB)->Unit(benchmark::kMicrosecond);

}  // namespace
