// Costs of the game configuration and of the reachability reads: parsing the shipped level list
// (once per scene), a larger list, and the per-frame reachability read with and without the kept
// probe answer.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/configuration/Streams/GameConfigurationFromJsonStream.hpp"
#include "platform/engine/Application.hpp"

namespace {

using Stream = Configuration::GameConfigurationFromJsonStream<int32_t>;

std::string ShippedConfiguration() {
  std::ifstream in(std::filesystem::path(VELMORA_SOURCE_ASSETS) / "Configuration/gameConfiguration.json");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ConfigurationOf(int64_t levels) {
  std::string text = R"({"version": "1.0.0", "levels": [)";
  for (int64_t i = 1; i <= levels; ++i) {
    if (i > 1) text += ", ";
    text += R"({"id": "level_)" + std::to_string(i) + R"(", "cid": "main", "data": )" + std::to_string(i) + "}";
  }
  return text + "]}";
}

void BM_ParseShippedGameConfiguration(benchmark::State& state) {
  const std::string text = ShippedConfiguration();
  if (text.empty()) state.SkipWithError("the shipped game configuration was not found");
  for (auto _ : state) benchmark::DoNotOptimize(Stream::ParseJson(text, "gameConfiguration.json"));
}
BENCHMARK(BM_ParseShippedGameConfiguration)->Unit(benchmark::kMicrosecond);

void BM_ParseGameConfiguration(benchmark::State& state) {
  const std::string text = ConfigurationOf(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(Stream::ParseJson(text, "gameConfiguration.json"));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseGameConfiguration)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// What a read would cost every frame if the probe's answer were not kept.
void BM_ReachabilityProbeEachRead(benchmark::State& state) {
  engine::Application application;
  application.SetReachabilityProbe(nullptr, std::chrono::nanoseconds(0));
  for (auto _ : state) benchmark::DoNotOptimize(application.InternetReachability());
}
BENCHMARK(BM_ReachabilityProbeEachRead)->Unit(benchmark::kMicrosecond);

// The per-frame read as the game makes it.
void BM_ReachabilityKeptAnswer(benchmark::State& state) {
  engine::Application application;
  benchmark::DoNotOptimize(application.InternetReachability());
  for (auto _ : state) benchmark::DoNotOptimize(application.InternetReachability());
}
BENCHMARK(BM_ReachabilityKeptAnswer);

}  // namespace
