// This game's save policy in the save pipeline: each level keeps its best final score. The real
// save streams, controller and policy run on a scratch data folder; results are pushed by the
// test as the game would publish them (always Lose, the final score as result data).

#include "core/configuration/Models/LevelDataTypes.hpp"
#include "core/configuration/Streams/GameConfigurationFromJsonStream.hpp"
#include "core/injection/ContainerExtensions.hpp"
#include "core/io/Services/IoService.hpp"
#include "gameplay/game/Services/SaveService.hpp"
#include "player_data/user/Controllers/UserSaveDataController.hpp"
#include "player_data/user/Streams/LastUserSaveDataStream.hpp"
#include "player_data/user/Streams/UserLastCompletedLevelStream.hpp"
#include "player_data/user/Streams/UserSaveDataStreamFromJson.hpp"
#include "player_data/user/Streams/UserSaveDataToSaveStream.hpp"
#include "player_data/velmora_user/Installers/VelmoraUserInstaller.hpp"
#include "support/GameHarness.hpp"
#include "support/ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

using Common::Injection::ContainerExtensions;
using Configuration::GameLevelConfigData;
using Configuration::GameLevelResultData;
using Configuration::GameLevelSaveData;
using S = Transitions::UserLevelStatus;

namespace {

using Result = Transitions::EndGameResult<GameLevelConfigData, GameLevelResultData>;

// A plain subject keeps nothing for late subscribers, so a result pushed before the save stream
// has subscribed would be lost. The test therefore runs the installers first and finishes games
// afterwards.
struct GameCompletedStandIn : Transitions::IGameCompletedStream<GameLevelConfigData, GameLevelResultData> {
  rx::Subject<Result> subject;
  rx::Subscription Subscribe(rx::ObserverPtr<Result> o) override { return subject.Subscribe(std::move(o)); }
};

// A behaviour subject, unlike the one for results, hands its current value to each new subscriber
// at once. The two levels are parsed when the struct is built, so a stream bound later still finds
// them.
struct GameConfigurationStandIn : Configuration::IGameConfigurationStream<GameLevelConfigData> {
  rx::BehaviorSubject<Configuration::GameConfigurationPtr<GameLevelConfigData>> subject{
      Configuration::GameConfigurationFromJsonStream<GameLevelConfigData>::ParseJson(
          R"({"levels": [{"id": "L1"}, {"id": "L2"}]})")};
  rx::Subscription Subscribe(rx::ObserverPtr<Configuration::GameConfigurationPtr<GameLevelConfigData>> o) override {
    return subject.Subscribe(std::move(o));
  }
};

// Binary mode keeps line endings untouched, so the result can be compared byte for byte. A file
// that cannot be opened gives an empty string, because both iterators are then equal from the
// start.
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(SaveService, AStoredScoreIsReplacedOnlyByAStrictlyHigherOne) {
  struct Case {
    float oldSave, newSave;
    bool replaces;
  };
  // Comparisons with NaN come out false, so a NaN on either side must leave the stored score in
  // place.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Both sides of the comparison are covered: an equal score and the pair 0.0 and -0.0, which
  // compare equal, do not replace. FLT_MAX to infinity still counts as an increase.
  const std::vector<Case> cases = {
      {10.0f, 10.5f, true}, {10.5f, 10.0f, false}, {10.0f, 10.0f, false},
      {-1.0f, 0.0f, true},  {0.0f, -0.0f, false},  {FLT_MAX, std::numeric_limits<float>::infinity(), true},
      {nan, 1.0f, false},   {1.0f, nan, false},
  };
  Velmora::Scripts::Game::SaveService service;
  for (const Case& c : cases)
    EXPECT_EQ(service.ReplaceSaveData(c.oldSave, c.newSave), c.replaces) << c.oldSave << " -> " << c.newSave;
  // The value is exact in a float (a quarter is a power of two), so plain equality is enough here.
  EXPECT_EQ(service.ConvertToSaveData(1520.25f), 1520.25f);
}

TEST(SaveService, InTheSavePipelineEachLevelKeepsItsBestScoreAndTheFileIsRewrittenAfterEveryGame) {
  testing_support::ScratchFolder folder;
  testing_support::GameHarness game;
  // Set before the installers run, so that the file service and the save streams work in the
  // scratch folder.
  game.runtime().application().SetPersistentDataPath(folder.Path());
  const auto savePath = folder / "userSaveData.json";
  // An older save whose L1 entry holds a win.
  std::ofstream(savePath) << R"({"LastCompletedLevelId":"","LevelSaveData":{"L1":{"LevelStatus":3,"SaveData":100}}})";
  GameCompletedStandIn completed;
  GameConfigurationStandIn configuration;
  game.RunInstallers({[&](di::DiContainer& c) {
    c.BindInstance(completed,
                   di::Interfaces<Transitions::IGameCompletedStream<GameLevelConfigData, GameLevelResultData>>{});
    c.BindInstance(configuration, di::Interfaces<Configuration::IGameConfigurationStream<GameLevelConfigData>>{});
    ContainerExtensions::BindService<Velmora::Scripts::Game::SaveService>(c);
    ContainerExtensions::BindService<Common::IO::IoService>(c);
    Velmora::Scripts::User::VelmoraUserInstaller<GameLevelConfigData, GameLevelSaveData>().InstallBindings(c);
    ContainerExtensions::BindStream<User::UserLastCompletedLevelStream<GameLevelConfigData, GameLevelSaveData>>(c);
    ContainerExtensions::BindStream<User::LastUserSaveDataStream<GameLevelSaveData>>(c);
    ContainerExtensions::BindStream<User::UserSaveDataStreamFromJson<GameLevelSaveData>>(c);
    ContainerExtensions::BindStream<
        User::UserSaveDataToSaveStream<GameLevelConfigData, GameLevelResultData, GameLevelSaveData>>(c);
    ContainerExtensions::BindController<User::UserSaveDataController<GameLevelSaveData>>(c);
  }});
  // TryGet's result is dereferenced in the helper below without a check, so finish must be given
  // L1 or L2, the ids in the parsed configuration.
  const auto& levels = configuration.subject.Value()->LevelConfigurations();
  // The score goes in twice, as the float result and cut down to a whole number: 100.5 gives 100.5
  // and 100. The file checked at the end holds 100.5, so the saved value comes from the float.
  auto finish = [&](const char* id, float score) {
    completed.subject.OnNext(Result(S::Lose, *levels.TryGet(id), score, static_cast<int32_t>(score)));
  };

  finish("L1", 80.0f);  // lower: the entry stays, the file is written again all the same
  const std::string kept = R"({"LastCompletedLevelId":"","LevelSaveData":{"L1":{"LevelStatus":3,"SaveData":100}}})";
  EXPECT_EQ(ReadBytes(savePath), kept);
  // The expected bytes are the same before and after an equal score. Without this removal the old
  // file would satisfy the next comparison even if nothing had been written.
  std::filesystem::remove(savePath);
  finish("L1", 100.0f);  // equal: still kept
  EXPECT_EQ(ReadBytes(savePath), kept);

  finish("L1", 100.5f);  // higher: value and status replaced
  // L2 has no entry yet, so there is nothing to beat and its first score is stored.
  finish("L2", 7.0f);
  EXPECT_EQ(ReadBytes(savePath),
            R"({"LastCompletedLevelId":"","LevelSaveData":{"L1":{"LevelStatus":5,"SaveData":100.5},)"
            R"("L2":{"LevelStatus":5,"SaveData":7}}})");
}

}  // namespace
