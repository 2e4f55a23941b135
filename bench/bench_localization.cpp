// The localisation's costs: loading the shipped table (read and parsed, as at start-up), a
// larger table of the size the finished game will have, a Get that finds its key, and a number
// written with a pattern already made.

#include <benchmark/benchmark.h>

#include "core/localization/Services/LocalizationManager.hpp"
#include "platform/storage/AtomicFile.hpp"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::filesystem::path ShippedTable() {
  const char* assets = std::getenv("VELMORA_ASSETS");
  const std::filesystem::path folder = assets && *assets ? assets : VELMORA_SOURCE_ASSETS;
  return folder / "Localization" / "Localization.csv";
}

// A table of `keys` rows in the eight languages, texts of 20 to 60 characters, some quoted
// with commas and line breaks, as translators write them.
std::string SyntheticTable(int keys) {
  std::string text = "# generated\nKey,fr_FR,en_US,de_DE,it_IT,es_ES,pt_BR,nl_NL,tr_TR\n";
  for (int k = 0; k < keys; ++k) {
    text += "MENU_TEXT_" + std::to_string(k);
    for (int language = 0; language < 8; ++language) {
      const std::string words = "Text number " + std::to_string(k) + " in language " + std::to_string(language);
      text += (k % 4 == 0) ? ",\"" + words + ", with a comma\nand a second line\"" : "," + words + " and more";
    }
    text += '\n';
  }
  return text;
}

void BM_LoadShippedTable(benchmark::State& state) {
  const std::filesystem::path file = ShippedTable();
  for (auto _ : state) {
    const auto text = storage::ReadWholeFile(file);
    if (!text) throw std::runtime_error("no table at " + file.string());
    Localization::LocalizationManager manager;
    manager.LoadFromString(*text);
    benchmark::DoNotOptimize(manager.Trad().size());
  }
}
BENCHMARK(BM_LoadShippedTable)->Unit(benchmark::kMicrosecond);

void BM_LoadTableOf500Keys(benchmark::State& state) {
  const std::string text = SyntheticTable(500);
  for (auto _ : state) {
    Localization::LocalizationManager manager;
    manager.LoadFromString(text);
    benchmark::DoNotOptimize(manager.Trad().size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LoadTableOf500Keys)->Unit(benchmark::kMicrosecond);

void BM_GetHitShippedTable(benchmark::State& state) {
  Localization::LocalizationManager manager;
  manager.LoadFromString(*storage::ReadWholeFile(ShippedTable()));
  manager.SetLanguage("fr_FR");
  for (auto _ : state) benchmark::DoNotOptimize(manager.Get("TIMER_HOURS_SYMBOL"));
}
BENCHMARK(BM_GetHitShippedTable);

// Keys spread over a 500-key table; texts too long for the short-string buffer.
void BM_GetHitLongTexts(benchmark::State& state) {
  Localization::LocalizationManager manager;
  manager.LoadFromString(SyntheticTable(500));
  manager.SetLanguage("de_DE");
  std::vector<std::string> keys;
  for (int k = 0; k < 500; k += 7) keys.push_back("MENU_TEXT_" + std::to_string(k));
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(manager.Get(keys[next]));
    next = next + 1 == keys.size() ? 0 : next + 1;
  }
}
BENCHMARK(BM_GetHitLongTexts);

void BM_FormatNumberCachedPattern(benchmark::State& state) {
  static const char* const kLanguages[] = {"en_US", "fr_FR", "de_DE"};
  const bool hideZeros = state.range(1) != 0;
  Localization::LocalizationManager manager;
  manager.SetLanguage(kLanguages[state.range(0)]);
  manager.GetNumberStringFormat(1.0, 2, hideZeros);  // makes the pattern and the ICU formatter
  double value = 1234567.891;
  for (auto _ : state) {
    benchmark::DoNotOptimize(manager.GetNumberStringFormat(value, 2, hideZeros));
    value += 0.37;
  }
  state.SetLabel(std::string(kLanguages[state.range(0)]) + (hideZeros ? " #,##0.##" : " N2"));
}
BENCHMARK(BM_FormatNumberCachedPattern)->ArgsProduct({{0, 1, 2}, {0, 1}});

}  // namespace
