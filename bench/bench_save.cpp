// The save file's cost at the end of a game: the save pipeline folds one result into a save of
// 500 levels and rewrites the whole file atomically (temporary file, flush, rename). Target: at
// most 2 ms per game end. The text alone is measured too, to tell formatting from file system.
//
// The load at start: reading a save of 100,000 levels must take time linear in the number of
// levels (target: at most 500 ms, where reading it in quadratic time took over 10 s), keeping
// the file's level order.
#include "support/ScratchFolder.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "core/configuration/Models/LevelDataTypes.hpp"
#include "core/configuration/Streams/GameConfigurationFromJsonStream.hpp"
#include "core/injection/ContainerExtensions.hpp"
#include "core/io/Services/IoService.hpp"
#include "gameplay/game/Services/SaveService.hpp"
#include "platform/di/Di.hpp"
#include "platform/engine/Runtime.hpp"
#include "player_data/user/Controllers/UserSaveDataController.hpp"
#include "player_data/user/Models/UserSaveDataJson.hpp"
#include "player_data/user/Streams/LastUserSaveDataStream.hpp"
#include "player_data/user/Streams/UserLastCompletedLevelStream.hpp"
#include "player_data/user/Streams/UserSaveDataStreamFromJson.hpp"
#include "player_data/user/Streams/UserSaveDataToSaveStream.hpp"
#include "player_data/velmora_user/Installers/VelmoraUserInstaller.hpp"
#include "screen_flow/transitions/Streams/LevelFlowContracts.hpp"

namespace {

namespace fs = std::filesystem;
using Common::Injection::ContainerExtensions;
using Configuration::GameLevelConfigData;
using Configuration::GameLevelResultData;
using Configuration::GameLevelSaveData;
using Result = Transitions::EndGameResult<GameLevelConfigData, GameLevelResultData>;
constexpr int kLevels = 500;

using testing_support::ScratchFolder;

Configuration::GameConfigurationPtr<GameLevelConfigData> LevelsOf(int levels) {
  std::string text = R"({"levels": [)";
  for (int i = 1; i <= levels; ++i)
    text += (i > 1 ? ", " : "") + std::string(R"({"id": "level_)") + std::to_string(i) + "\"}";
  return Configuration::GameConfigurationFromJsonStream<GameLevelConfigData>::ParseJson(text + "]}");
}

struct GameCompleted : Transitions::IGameCompletedStream<GameLevelConfigData, GameLevelResultData> {
  rx::Subject<Result> subject;
  rx::Subscription Subscribe(rx::ObserverPtr<Result> o) override { return subject.Subscribe(std::move(o)); }
};

struct GameConfiguration : Configuration::IGameConfigurationStream<GameLevelConfigData> {
  rx::BehaviorSubject<Configuration::GameConfigurationPtr<GameLevelConfigData>> subject{LevelsOf(kLevels)};
  rx::Subscription Subscribe(rx::ObserverPtr<Configuration::GameConfigurationPtr<GameLevelConfigData>> o) override {
    return subject.Subscribe(std::move(o));
  }
};

// One game end on a save that already holds every one of the 500 levels: a higher score each
// time, so the entry is replaced, and the whole file rewritten.
void BM_GameEndRewritesSaveOf500Levels(benchmark::State& state) {
  const ScratchFolder folder;
  engine::Runtime runtime;
  runtime.application().SetPersistentDataPath(folder.Path());
  GameCompleted completed;
  GameConfiguration configuration;
  di::DiContainer container;
  container.BindInstance(completed,
                         di::Interfaces<Transitions::IGameCompletedStream<GameLevelConfigData, GameLevelResultData>>{});
  container.BindInstance(configuration, di::Interfaces<Configuration::IGameConfigurationStream<GameLevelConfigData>>{});
  ContainerExtensions::BindService<Velmora::Scripts::Game::SaveService>(container);
  ContainerExtensions::BindService<Common::IO::IoService>(container);
  Velmora::Scripts::User::VelmoraUserInstaller<GameLevelConfigData, GameLevelSaveData>().InstallBindings(container);
  ContainerExtensions::BindStream<User::UserLastCompletedLevelStream<GameLevelConfigData, GameLevelSaveData>>(
      container);
  ContainerExtensions::BindStream<User::LastUserSaveDataStream<GameLevelSaveData>>(container);
  ContainerExtensions::BindStream<User::UserSaveDataStreamFromJson<GameLevelSaveData>>(container);
  ContainerExtensions::BindStream<
      User::UserSaveDataToSaveStream<GameLevelConfigData, GameLevelResultData, GameLevelSaveData>>(container);
  ContainerExtensions::BindController<User::UserSaveDataController<GameLevelSaveData>>(container);
  container.Start();

  const auto& levels = configuration.subject.Value()->LevelConfigurations();
  float score = 1000.25f;
  for (const auto& [id, level] : levels)
    completed.subject.OnNext(Result(Transitions::UserLevelStatus::Lose, level, score, 0));
  std::size_t next = 0;
  for (auto _ : state) {
    score += 1.5f;
    completed.subject.OnNext(Result(Transitions::UserLevelStatus::Lose, levels.At(next).second, score, 0));
    next = (next + 1) % levels.size();
  }
  state.counters["file bytes"] = static_cast<double>(fs::file_size(folder.Path() / "userSaveData.json"));
  container.Dispose();
}
BENCHMARK(BM_GameEndRewritesSaveOf500Levels)->Unit(benchmark::kMicrosecond);

// The text of the same save, without the file.
void BM_SaveTextOf500Levels(benchmark::State& state) {
  User::UserSaveData<GameLevelSaveData> save = User::UserSaveData<GameLevelSaveData>::CreateDefault();
  for (int i = 1; i <= kLevels; ++i)
    save.LevelSaveData.Set("level_" + std::to_string(i), User::LevelSaveData<GameLevelSaveData>(
                                                             Transitions::UserLevelStatus::Lose, 1000.25f + 1.5f * i));
  for (auto _ : state) benchmark::DoNotOptimize(User::UserSaveDataJson<GameLevelSaveData>::Write(save));
}
BENCHMARK(BM_SaveTextOf500Levels)->Unit(benchmark::kMicrosecond);

// Reading the text of a save of 100,000 levels back into the save object, as the load at start
// does; ids are written in an order that is not sorted, so the order kept is the file's own.
void BM_LoadSaveOf100000Levels(benchmark::State& state) {
  constexpr int kLoadedLevels = 100'000;
  User::UserSaveData<float> save = User::UserSaveData<float>::CreateDefault();
  for (int i = kLoadedLevels; i >= 1; --i)
    save.LevelSaveData.Set("level_" + std::to_string(i),
                           User::LevelSaveData<float>(Transitions::UserLevelStatus::Lose, 1000.25f + 1.5f * i));
  const std::string text = User::UserSaveDataJson<float>::Write(save);
  for (auto _ : state) {
    auto loaded = User::UserSaveDataJson<float>::Read(text);
    if (!loaded || loaded->LevelSaveData.size() != static_cast<std::size_t>(kLoadedLevels) ||
        loaded->LevelSaveData.At(0).first != "level_100000")
      throw std::runtime_error("the save did not read back whole and in order");
    benchmark::DoNotOptimize(loaded);
  }
  state.counters["file bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadSaveOf100000Levels)->Unit(benchmark::kMillisecond);

}  // namespace
