// The save pipeline: the save file read when the container starts, every game result folded
// into the one shared save object, the whole save written back after each result, and the last
// completed level looked up in the game configuration. The real streams and controller run in
// the harness on a scratch data folder; game results, the configuration and the save policy are
// stand-ins driven by the test.

#include "contracts/user/Contracts/ILastUserSaveDataStream.hpp"
#include "contracts/user/Contracts/IUserLastCompletedLevelStream.hpp"
#include "core/configuration/Models/LevelDataTypes.hpp"
#include "core/configuration/Streams/GameConfigurationFromJsonStream.hpp"
#include "core/configuration/Streams/IGameConfigurationStream.hpp"
#include "core/injection/ContainerExtensions.hpp"
#include "core/io/Services/IoService.hpp"
#include "platform/storage/StorageErrors.hpp"
#include "player_data/user/Contracts/IUserSaveDataStream.hpp"
#include "player_data/user/Contracts/IUserSaveDataToSaveStream.hpp"
#include "player_data/user/Controllers/UserSaveDataController.hpp"
#include "player_data/user/Streams/LastUserSaveDataStream.hpp"
#include "player_data/user/Streams/UserLastCompletedLevelStream.hpp"
#include "player_data/user/Streams/UserSaveDataStreamFromJson.hpp"
#include "player_data/user/Streams/UserSaveDataToSaveStream.hpp"
#include "player_data/velmora_user/Installers/VelmoraUserInstaller.hpp"
#include "screen_flow/transitions/Services/ISaveService.hpp"
#include "screen_flow/transitions/Streams/LevelFlowContracts.hpp"
#include "support/GameHarness.hpp"
#include "support/ScopedFileSizeLimit.hpp"
#include "support/ScratchFolder.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace User;
using Common::Injection::ContainerExtensions;
using Configuration::GameLevelConfigData;
using Configuration::GameLevelResultData;
using Configuration::GameLevelSaveData;
using Transitions::UserLevelStatus;
using S = Transitions::UserLevelStatus;

namespace {

using Level = Configuration::LevelConfigurationPtr<GameLevelConfigData>;
using Save = UserSaveDataPtr<GameLevelSaveData>;
using Result = Transitions::EndGameResult<GameLevelConfigData, GameLevelResultData>;

// Turns ids separated by spaces into a configuration through the real parser: "L1 L2" becomes
// {"levels": [{"id": "L1"},{"id": "L2"}]}. The ids go into the JSON unescaped, so they must not
// hold quotes or backslashes.
Configuration::GameConfigurationPtr<GameLevelConfigData> Levels(const std::string& ids) {
  std::string levels;
  std::istringstream in(ids);
  for (std::string id; in >> id;) levels += (levels.empty() ? "" : ",") + fmt::format(R"({{"id": "{}"}})", id);
  return Configuration::GameConfigurationFromJsonStream<GameLevelConfigData>::ParseJson(R"({"levels": [)" + levels +
                                                                                        "]}");
}

struct GameCompletedStandIn : Transitions::IGameCompletedStream<GameLevelConfigData, GameLevelResultData> {
  // A plain subject replays nothing: a result reaches only those subscribed when it is sent, so
  // the container has to be started before a game is finished.
  rx::Subject<Result> subject;
  rx::Subscription Subscribe(rx::ObserverPtr<Result> o) override { return subject.Subscribe(std::move(o)); }
};

struct GameConfigurationStandIn : Configuration::IGameConfigurationStream<GameLevelConfigData> {
  // Keeps the latest configuration for late subscribers. The fixture publishes one before the
  // container exists, and Finish reads it back by subscribing for a moment.
  rx::ReplaySubject<Configuration::GameConfigurationPtr<GameLevelConfigData>> subject{1};
  rx::Subscription Subscribe(rx::ObserverPtr<Configuration::GameConfigurationPtr<GameLevelConfigData>> o) override {
    return subject.Subscribe(std::move(o));
  }
};

// Stores the result data as it is; replaces a stored value when `replace` says so, and
// remembers what it was asked.
struct SavePolicyStandIn : Transitions::ISaveService<GameLevelResultData, GameLevelSaveData> {
  bool replace = true;
  std::vector<std::pair<float, float>> asked;
  float ConvertToSaveData(const float& resultData) override { return resultData; }
  bool ReplaceSaveData(const float& oldSave, const float& newSave) override {
    asked.emplace_back(oldSave, newSave);
    return replace;
  }
};

// "L1=5:3.5 L2=1:20 " for the entries of a save, in order.
std::string Entries(const Save& save) {
  // Each entry ends in a space, the last one too, so an expected text can be extended by appending
  // another entry. A save without entries gives "". The status appears as its number, for example
  // 1 for Win1Star and 5 for Lose.
  std::string text;
  for (const auto& [id, entry] : save->LevelSaveData)
    text += fmt::format("{}={}:{} ", id, static_cast<int32_t>(entry.LevelStatus), entry.SaveData);
  return text;
}

// Binary mode keeps line ends and a byte-order mark as they are on disk. A missing file reads as
// "", the same as an empty one, so tests that care about the difference ask the folder as well.
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Only the start of the message is fixed. It tells a damaged file from one that could not be read,
// which is logged as an error without this text.
constexpr const char* kCorrupted = "User save is corrupted and got exception : ";

class SavePipeline : public ::testing::Test {
 protected:
  SavePipeline() {
    // The folder has to be known before the first start, since the save file is read from it at
    // that point.
    game.runtime().application().SetPersistentDataPath(folder.Path());
    configuration.subject.OnNext(Levels("L1 L2 L3"));
  }

  // A new scene container on the data folder: the save pipeline as the user installer binds
  // it, after the game's own installer.
  void Start() {
    game.RunInstallers({[this](di::DiContainer& c) {
      c.BindInstance(completed,
                     di::Interfaces<Transitions::IGameCompletedStream<GameLevelConfigData, GameLevelResultData>>{});
      c.BindInstance(configuration, di::Interfaces<Configuration::IGameConfigurationStream<GameLevelConfigData>>{});
      c.BindInstance(policy, di::Interfaces<Transitions::ISaveService<GameLevelResultData, GameLevelSaveData>>{});
      // A file service set by the test replaces the real one under the same interface, so the
      // streams run unchanged on either. The choice is made at each start; setting the pointer
      // later has no effect on a running container.
      if (io != nullptr)
        c.BindInstance(*io, di::Interfaces<Common::IO::IIoService>{}, {.bindSelf = false});
      else
        ContainerExtensions::BindService<Common::IO::IoService>(c);
      Velmora::Scripts::User::VelmoraUserInstaller<GameLevelConfigData, GameLevelSaveData>().InstallBindings(c);
      ContainerExtensions::BindStream<UserLastCompletedLevelStream<GameLevelConfigData, GameLevelSaveData>>(c);
      ContainerExtensions::BindStream<LastUserSaveDataStream<GameLevelSaveData>>(c);
      ContainerExtensions::BindStream<UserSaveDataStreamFromJson<GameLevelSaveData>>(c);
      ContainerExtensions::BindStream<
          UserSaveDataToSaveStream<GameLevelConfigData, GameLevelResultData, GameLevelSaveData>>(c);
      ContainerExtensions::BindController<UserSaveDataController<GameLevelSaveData>>(c);
    }});
  }

  // Sends a result for a level of the current configuration, so an id that the latest
  // configuration lacks fails the test. The score goes in twice, as the result value and cut to a
  // whole number: 1520.5 gives 1520.5 and 1520. A failed assertion leaves only this function, not
  // the test that called it.
  void Finish(const std::string& id, UserLevelStatus status, float score) {
    Configuration::GameConfigurationPtr<GameLevelConfigData> levels;
    auto s = rx::Observable<Configuration::GameConfigurationPtr<GameLevelConfigData>>(configuration)
                 .Subscribe([&](const auto& c) { levels = c; });
    s.Dispose();
    const Level* level = levels->LevelConfigurations().TryGet(id);
    ASSERT_NE(level, nullptr) << id;
    completed.subject.OnNext(Result(status, *level, score, static_cast<int32_t>(score)));
  }

  // Relies on the source handing over its current value during the subscription itself. If nothing
  // arrives, the result is a default V, which for a save is a null pointer that the callers here
  // would dereference.
  template <typename V, typename Source>
  V Latest(Source& source) {
    V latest{};
    auto s = rx::Observable<V>(source).Subscribe([&](const V& v) { latest = v; });
    s.Dispose();
    return latest;
  }
  Save Current() { return Latest<Save>(game.Resolve<ILastUserSaveDataStream<GameLevelSaveData>>()); }
  // Gives the level found in the configuration, not the id in the save. The two differ when the
  // saved id names a level the configuration does not have: this then says "(none)" while the save
  // keeps its id.
  std::string LastCompletedLevel() {
    auto level = Latest<OptionalLevelConfiguration<GameLevelConfigData>>(
        game.Resolve<IUserLastCompletedLevelStream<GameLevelConfigData>>());
    return level.HasValue() ? level.Value()->Id() : "(none)";
  }
  std::filesystem::path SavePath() const { return folder / "userSaveData.json"; }
  std::string FileText() const { return ReadBytes(SavePath()); }

  testing_support::ScratchFolder folder;
  testing_support::GameHarness game;
  GameCompletedStandIn completed;
  GameConfigurationStandIn configuration;
  SavePolicyStandIn policy;
  Common::IO::IIoService* io = nullptr;  // the real file service when null
};

// The real file service, except that reading the save fails as a disk or a permission can make it.
struct UnreadableFileService : Common::IO::IIoService {
  Common::IO::IoService real;
  // Answers truthfully, so that an existing save is seen as present and the load fails at the
  // read, not as if there were no file yet.
  bool FileExists(const std::string& path) override { return real.FileExists(path); }
  std::string ReadFile(const std::string& path) override {
    throw storage::FileReadError("Cannot read " + path + ": Input/output error");
  }
  // Writes do reach the disk. A save file that stays the same under this service therefore shows
  // that the pipeline held the write back, not that the write failed.
  void WriteDataToFile(const std::string& data, const std::string& path) override { real.WriteDataToFile(data, path); }
};

TEST_F(SavePipeline, NothingIsWrittenUntilAGameEndsThenTheWholeSaveAfterEachResult) {
  Start();
  // Lets frames pass, so that a save triggered by time and not by a result would show up in the
  // folder.
  game.StepFrames(3);
  EXPECT_TRUE(folder.Names().empty()) << "a player who never finishes a game has no save file";
  EXPECT_EQ(Entries(Current()), "");
  EXPECT_EQ(Current()->LastCompletedLevelId, "");
  EXPECT_EQ(LastCompletedLevel(), "(none)");

  Finish("L2", S::Lose, 1520.5f);
  // A loss creates an entry but leaves the last completed level empty. The exact text also pins
  // the key order and the compact layout.
  EXPECT_EQ(FileText(), R"({"LastCompletedLevelId":"","LevelSaveData":{"L2":{"LevelStatus":5,"SaveData":1520.5}}})");
  EXPECT_TRUE(policy.asked.empty()) << "a level without an entry takes the new value without asking";

  // A second level goes after the first; the first keeps its place when it is replaced.
  Finish("L1", S::Lose, 0.1f);
  Finish("L2", S::Lose, 2000.0f);
  // Entries stay in the order of their first result, L2 before L1, and are not sorted by id.
  // Floats are written in their shortest form, 0.1 and 2000, without the digits a conversion to
  // double would add.
  EXPECT_EQ(FileText(), R"({"LastCompletedLevelId":"","LevelSaveData":{"L2":{"LevelStatus":5,"SaveData":2000},)"
                        R"("L1":{"LevelStatus":5,"SaveData":0.1}}})");
  // Of the three results only the last met an existing entry, so there is one question, with the
  // stored value first and the new one second.
  ASSERT_EQ(policy.asked.size(), 1u);
  EXPECT_EQ(policy.asked[0], std::make_pair(1520.5f, 2000.0f));

  // Every stream hands out the one save object.
  const Save loaded = Latest<Save>(game.Resolve<IUserSaveDataStream<GameLevelSaveData>>());
  // Compares addresses, not contents: a copy with equal entries would fail, because a later result
  // folded into one object would be missing from the other.
  EXPECT_EQ(loaded.get(), Current().get());
  Save written;
  auto s =
      rx::Observable<Save>(game.Resolve<IUserSaveDataToSaveStream<GameLevelSaveData>>()).Subscribe([&](const Save& v) {
        written = v;
      });
  Finish("L3", S::Lose, 1.0f);
  s.Dispose();
  EXPECT_EQ(written.get(), loaded.get());
}

// Two separate rules are checked. The level becomes the last completed one when the result is a
// win and its old entry, if there is one, was not a win. The policy alone decides whether status
// and value are replaced, and it replaces both together. So a first win with 50 against a stored
// loss with 80 moves the last completed level to L2, yet the entry stays 5:80.
TEST_F(SavePipeline, AResultUpdatesTheEntryAndTheLastCompletedLevelAsThePolicyAndTheStatusesSay) {
  struct Case {
    const char* name;
    const char* oldEntry;  // the L2 entry in the file before the game, "" for none
    UserLevelStatus status;
    bool replace;
    const char* lastCompleted;  // after the game; "L1" before it
    const char* entries;        // after the game
  };
  const std::vector<Case> cases = {
      {"a win on a level without an entry", "", S::Win2Stars, true, "L2", "L1=1:4 L2=2:50 "},
      {"a loss on a level without an entry", "", S::Lose, true, "L1", "L1=1:4 L2=5:50 "},
      {"a first win that does not beat the old value", R"({"LevelStatus":5,"SaveData":80})", S::Win1Star, false, "L2",
       "L1=1:4 L2=5:80 "},
      {"a first win that beats the old value", R"({"LevelStatus":5,"SaveData":10})", S::Win1Star, true, "L2",
       "L1=1:4 L2=1:50 "},
      {"a win on a level won before", R"({"LevelStatus":3,"SaveData":10})", S::WinPerfect, true, "L1",
       "L1=1:4 L2=4:50 "},
      {"a loss that beats a win replaces it", R"({"LevelStatus":3,"SaveData":10})", S::Lose, true, "L1",
       "L1=1:4 L2=5:50 "},
      {"a loss that does not beat a win", R"({"LevelStatus":3,"SaveData":80})", S::Lose, false, "L1",
       "L1=1:4 L2=3:80 "},
      {"a status read as a number outside the enumeration is no win", R"({"LevelStatus":0,"SaveData":10})", S::Win1Star,
       false, "L2", "L1=1:4 L2=0:10 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fragment brings its own leading comma, so that leaving it out still gives valid JSON
    // with L1 alone.
    std::string l2 = *c.oldEntry ? std::string(R"(, "L2": )") + c.oldEntry : "";
    // Indented, so that a rewrite shows even when the content stays the same.
    folder.Write("userSaveData.json",
                 "{\n  \"LastCompletedLevelId\": \"L1\",\n  \"LevelSaveData\": {\"L1\": {\"LevelStatus\": 1, "
                 "\"SaveData\": 4}" +
                     l2 + "}\n}");
    policy.replace = c.replace;
    policy.asked.clear();
    Start();
    Finish("L2", c.status, 50.0f);
    // Any stored entry leads to exactly one question, even one whose status is not a known value;
    // without an entry there is none.
    EXPECT_EQ(policy.asked.size(), *c.oldEntry ? 1u : 0u);
    EXPECT_EQ(Current()->LastCompletedLevelId, c.lastCompleted);
    EXPECT_EQ(LastCompletedLevel(), c.lastCompleted);
    EXPECT_EQ(Entries(Current()), c.entries);
    EXPECT_EQ(FileText(), UserSaveDataJson<GameLevelSaveData>::Write(*Current()))
        << "the file is rewritten in every case";
  }
}

// L1 is the only win, so it remains the last completed level although L2 was finished after it.
// The scores cover a fraction, a large value and one that binary floats cannot hold exactly.
TEST_F(SavePipeline, ARestartReadsBackEveryEntryInOrderAndTheLastCompletedLevel) {
  Start();
  Finish("L3", S::Lose, 12.25f);
  Finish("L1", S::Win1Star, 3.0e7f);
  Finish("L2", S::Lose, 0.3f);
  const std::string before = Entries(Current());
  // Stops here if the first run is already wrong, since two equally wrong texts would pass the
  // comparison after the restart.
  ASSERT_EQ(before, "L3=5:12.25 L1=1:30000000 L2=5:0.3 ");

  Start();  // a second container on the same folder
  EXPECT_EQ(Entries(Current()), before);
  EXPECT_EQ(Current()->LastCompletedLevelId, "L1");
  EXPECT_EQ(LastCompletedLevel(), "L1");
  EXPECT_EQ(game.log().Count(logging::Level::Error), 0u);
}

TEST_F(SavePipeline, TheLastCompletedLevelIsLookedUpAfterEverySaveAndEveryNewConfiguration) {
  // L3 has no entry in the map, which shows that the lookup needs only the saved id and the
  // configuration.
  folder.Write("userSaveData.json", R"({"LastCompletedLevelId":"L3","LevelSaveData":{}})");
  Start();
  auto& stream = game.Resolve<IUserLastCompletedLevelStream<GameLevelConfigData>>();
  std::vector<std::string> seen;
  auto s = rx::Observable<OptionalLevelConfiguration<GameLevelConfigData>>(stream).Subscribe(
      [&](const auto& level) { seen.push_back(level.HasValue() ? level.Value()->Id() : "(none)"); });
  configuration.subject.OnNext(Levels("L1 L2"));     // the level is gone
  configuration.subject.OnNext(Levels("L1 L2 L3"));  // and back
  Finish("L1", S::Win3Stars, 1.0f);
  s.Dispose();
  // The first value comes on subscribing. Without L3 in the configuration the lookup gives
  // nothing, but the saved id is kept, so the level is found again once it returns. The exact list
  // also shows that one finished game gives one new value, not several.
  EXPECT_EQ(seen, (std::vector<std::string>{"L3", "(none)", "L3", "L1"}));
}

// Files fall into two groups. Text that does not parse or has a value of the wrong type is
// damaged: nothing of it is used, and its bytes are set aside at the first write. Nulls, missing
// parts and values that are too large are accepted and give defaults or whatever can be read.
TEST_F(SavePipeline, BadSaveFilesGiveTheDefaultOrWhatCanBeReadAndADamagedFileIsKeptAside) {
  struct Case {
    const char* name;
    std::string bytes;
    bool damaged;  // logged as corrupted, and kept aside before the first write
    const char* entries;
    const char* lastCompleted;
  };
  const std::string valid = R"({"LastCompletedLevelId":"L1","LevelSaveData":{"L1":{"LevelStatus":1,"SaveData":2}}})";
  // The truncated save loses its last 12 characters and so breaks off inside the "SaveData" key.
  // The status 4294967301 is 2^32 + 5: cut to 32 bits it would pass for 5, a loss, so it has to be
  // refused. The value 1e39 is instead held at the largest float. A null entry drops only itself,
  // while a null level map also drops the last completed level beside it.
  const std::vector<Case> cases = {
      {"an empty file", "", true, "", ""},
      {"the literal null", "null", false, "", ""},
      {"an empty object", "{}", false, "", ""},
      {"an opening brace only", "{", true, "", ""},
      {"a truncated save", valid.substr(0, valid.size() - 12), true, "", ""},
      {"text that is not JSON", "best L1 = 2", true, "", ""},
      {"an array", "[1, 2]", true, "", ""},
      {"a null level map", R"({"LastCompletedLevelId":"L1","LevelSaveData":null})", false, "", ""},
      {"a null level entry",
       R"({"LastCompletedLevelId":"L1","LevelSaveData":{"L1":null,"L2":{"LevelStatus":5,"SaveData":3.5}}})", false,
       "L2=5:3.5 ", "L1"},
      {"no last completed level", R"({"LevelSaveData":{"L1":{"LevelStatus":1,"SaveData":2}}})", false, "L1=1:2 ", ""},
      {"a null last completed level", R"({"LastCompletedLevelId":null,"LevelSaveData":{}})", false, "", ""},
      {"a status that is text", R"({"LevelSaveData":{"L1":{"LevelStatus":"Lose","SaveData":2}}})", true, "", ""},
      {"a status beyond 32 bits", R"({"LevelSaveData":{"L1":{"LevelStatus":4294967301,"SaveData":2}}})", true, "", ""},
      {"a last completed level that is a number", R"({"LastCompletedLevelId":3,"LevelSaveData":{}})", true, "", ""},
      {"a value beyond the float range", R"({"LevelSaveData":{"L1":{"LevelStatus":5,"SaveData":1e39}}})", false,
       "L1=5:3.4028235e+38 ", ""},
      {"a byte-order mark", "\xEF\xBB\xBF" + valid, false, "L1=1:2 ", "L1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Frees the name for this case. A copy left by the case before would break the folder count
    // and push the new copy to a numbered name.
    std::filesystem::remove(folder / "userSaveData.json.corrupt");
    folder.Write("userSaveData.json", c.bytes);
    // Cleared before the start because the load, and with it the message about damage, happens
    // there.
    game.log().Clear();
    Start();
    EXPECT_EQ(game.log().Contains(logging::Level::Error, kCorrupted), c.damaged);
    EXPECT_EQ(Entries(Current()), c.entries);
    EXPECT_EQ(Current()->LastCompletedLevelId, c.lastCompleted);
    EXPECT_EQ(ReadBytes(SavePath()), c.bytes) << "the load leaves the file as it is";
    // A damaged file has not been copied yet at this point; that waits until the first result is
    // about to overwrite it.
    EXPECT_EQ(folder.Names().size(), 1u);

    // No case file contains L3, so the result is appended after whatever was read and shows that
    // the loaded entries were carried into the new save.
    Finish("L3", S::Lose, 7.0f);
    EXPECT_EQ(FileText(), UserSaveDataJson<GameLevelSaveData>::Write(*Current()));
    EXPECT_EQ(Entries(Current()), std::string(c.entries) + "L3=5:7 ");
    ASSERT_EQ(std::filesystem::exists(folder / "userSaveData.json.corrupt"), c.damaged);
    if (c.damaged) {
      EXPECT_EQ(ReadBytes(folder / "userSaveData.json.corrupt"), c.bytes);
    }
    // Only the first overwrite keeps the file aside.
    Finish("L3", S::Lose, 8.0f);
    // By now the save file holds valid JSON. Had the second write copied it aside under the same
    // name, the damaged bytes would be gone.
    if (c.damaged) {
      EXPECT_EQ(ReadBytes(folder / "userSaveData.json.corrupt"), c.bytes);
    }
  }
}

TEST_F(SavePipeline, AFailedWriteIsLoggedAndTheSaveIsWrittenWholeByTheNextOne) {
  Start();
  // Done after the start, so the load still found no file and only the write meets the obstacle.
  std::filesystem::create_directory(SavePath());  // nothing can be renamed over a folder
  game.log().Clear();
  // The result is delivered by a direct call into the pipeline, so an exception from the write
  // would come out here, in whoever reports the finished game.
  EXPECT_NO_THROW(Finish("L1", S::Lose, 5.0f));
  EXPECT_EQ(game.log().Count(logging::Level::Error), 1u);
  EXPECT_EQ(Entries(Current()), "L1=5:5 ") << "kept in memory";

  std::filesystem::remove(SavePath());
  Finish("L2", S::Lose, 6.0f);
  // L1 comes from the write that failed. It is present because each write takes the whole save
  // from memory, not just the latest result.
  EXPECT_EQ(FileText(), R"({"LastCompletedLevelId":"","LevelSaveData":{"L1":{"LevelStatus":5,"SaveData":5},)"
                        R"("L2":{"LevelStatus":5,"SaveData":6}}})");
}

TEST_F(SavePipeline, ADamagedFileThatCannotBeKeptAsideIsNotReplacedYet) {
  // Larger than the new save, so a file-size limit can stop the copy but not the save itself.
  const std::string damaged = "{" + std::string(1000, ' ');
  folder.Write("userSaveData.json", damaged);
  Start();
  game.log().Clear();
  {
    // The damaged file has 1001 bytes and the new save fewer than 100, so under a limit of 500
    // only the copy fails. An overwrite would have succeeded, which makes the unchanged file proof
    // that it was held back. The limit ends with the block, before the next result.
    const testing_support::ScopedFileSizeLimit copyFails(500);
    EXPECT_NO_THROW(Finish("L1", S::Lose, 5.0f));
  }
  EXPECT_EQ(game.log().Count(logging::Level::Error), 1u);
  EXPECT_EQ(FileText(), damaged);
  EXPECT_FALSE(std::filesystem::exists(folder / "userSaveData.json.corrupt")) << "a partial copy is left";

  // The next result tries the copy again and, once that succeeds, writes the save with both
  // levels, including the one whose write was held back.
  Finish("L2", S::Lose, 6.0f);
  EXPECT_EQ(ReadBytes(folder / "userSaveData.json.corrupt"), damaged);
  EXPECT_EQ(Entries(Current()), "L1=5:5 L2=5:6 ");
  EXPECT_EQ(FileText(), UserSaveDataJson<GameLevelSaveData>::Write(*Current()));
}

TEST_F(SavePipeline, EachLaterDamagedFileIsKeptUnderANameOfItsOwnAndTheLogNamesTheFile) {
  const std::vector<std::string> damaged = {"{", "[1, 2", "best L1 = 2"};
  // Each round puts a new damaged file in place and starts a new container, while the copies of
  // earlier rounds stay. The first copy has no number and the next ones end in .2 and .3, so no
  // earlier copy is overwritten.
  for (size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE(damaged[i]);
    folder.Write("userSaveData.json", damaged[i]);
    game.log().Clear();
    Start();
    const auto errors = game.log().Texts(logging::Level::Error);
    ASSERT_EQ(errors.size(), 1u);
    // Finding the text at position 0 means that the message starts with it.
    EXPECT_EQ(errors[0].rfind(kCorrupted, 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(SavePath().string()), std::string::npos) << errors[0];
    // Needed in each round: the load only reports the damage, and it is the write after this
    // result that makes the copy.
    Finish("L1", S::Lose, 1.0f);
  }
  EXPECT_EQ(ReadBytes(folder / "userSaveData.json.corrupt"), damaged[0]);
  EXPECT_EQ(ReadBytes(folder / "userSaveData.json.corrupt.2"), damaged[1]);
  EXPECT_EQ(ReadBytes(folder / "userSaveData.json.corrupt.3"), damaged[2]);
  EXPECT_EQ(FileText(), UserSaveDataJson<GameLevelSaveData>::Write(*Current()));
}

TEST_F(SavePipeline, AFileThatCannotBeReadIsAnErrorNamingItAndIsLeftAsItIs) {
  const std::string stored = R"({"LastCompletedLevelId":"L1","LevelSaveData":{"L1":{"LevelStatus":1,"SaveData":2}}})";
  folder.Write("userSaveData.json", stored);
  UnreadableFileService unreadable;
  // Has to be set before the start, which is when the file service is bound and the save is read.
  io = &unreadable;
  Start();
  EXPECT_TRUE(game.log().Contains(logging::Level::Error, SavePath().string()));
  EXPECT_FALSE(game.log().Contains(logging::Level::Error, kCorrupted)) << "an unreadable file is not damaged";
  // The file holds a win on L1, but the game starts from an empty save. Writing that back would
  // lose L1, which is why the file has to stay as it is.
  EXPECT_EQ(Entries(Current()), "");

  game.log().Clear();
  EXPECT_NO_THROW(Finish("L2", S::Lose, 6.0f));
  EXPECT_EQ(Entries(Current()), "L2=5:6 ") << "kept in memory";
  // The log was cleared before the result, so this is a second error, raised by the write that was
  // held back and not by the load.
  EXPECT_TRUE(game.log().Contains(logging::Level::Error, SavePath().string()));
  EXPECT_EQ(FileText(), stored);
  // The file is not set aside either: it could not be read, which says nothing about its content.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"userSaveData.json"});
}

}  // namespace
