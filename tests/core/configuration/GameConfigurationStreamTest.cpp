// The game configuration stream of a scene: the shipped file, read once and shared; and a bad
// file, which ends the stream with an error that names the file.

#include "core/configuration/Installers/GameConfigurationInstaller.hpp"
#include "core/configuration/Models/ConfigPaths.hpp"
#include "core/configuration/Streams/IGameConfigurationStream.hpp"
#include "core/installers/CommonInstaller.hpp"
#include "support/FetchWait.hpp"
#include "support/GameHarness.hpp"
#include "support/StreamRecorder.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Configuration::GameConfigurationPtr;
using Configuration::IGameConfigurationStream;
using Configuration::LevelConfigurationPtr;
using testing_support::GameHarness;
using testing_support::StepUntilAnswered;

// The int32_t given to the installer has to match the type the tests resolve. Call this before
// resolving the stream, and after any change to the streaming assets folder.
void InstallGameConfiguration(GameHarness& game) {
  std::vector<std::unique_ptr<di::Installer>> installers;
  installers.push_back(std::make_unique<Common::Installers::CommonInstaller>());
  installers.push_back(std::make_unique<Configuration::GameConfigurationInstaller<int32_t>>());
  game.RunInstallers(std::move(installers));
}

// What one subscriber received.
using Received = testing_support::StreamRecorder<GameConfigurationPtr<int32_t>>;

// Follows one subscriber from an unanswered stream to its single value, walks the ring it
// received, then attaches a second subscriber to the finished stream.
TEST(GameConfigurationStream, TheShippedFileIsReadOnceIntoARingOfEveryLevel) {
  GameHarness game;  // the shipped assets
  InstallGameConfiguration(game);
  auto& stream = game.Resolve<IGameConfigurationStream<int32_t>>();
  // Both interfaces must resolve to one object, so that users of either share a single read. The
  // cast converts to the base class first, which makes the two addresses comparable.
  EXPECT_EQ(&game.Resolve<rx::IObservable<GameConfigurationPtr<int32_t>>>(),
            static_cast<rx::IObservable<GameConfigurationPtr<int32_t>>*>(&stream));

  Received early;
  rx::Subscription first = early.Attach(stream);
  EXPECT_FALSE(early.Answered());  // read in the background
  // The answer only arrives while frames are stepped. These checks stop the test on failure
  // because the code below takes the first value.
  ASSERT_TRUE(StepUntilAnswered(game.runtime(), [&] { return early.Answered(); }));
  ASSERT_TRUE(early.errors.empty()) << early.errors.front();
  ASSERT_EQ(early.values.size(), 1u);
  EXPECT_EQ(early.completions, 1);

  const GameConfigurationPtr<int32_t> configuration = early.values.front();
  EXPECT_FALSE(configuration->Version().empty());
  const auto& lookup = configuration->LevelConfigurations();
  ASSERT_FALSE(lookup.empty());
  // Walking the ring from the first level visits every level once, in file order.
  LevelConfigurationPtr<int32_t> level = lookup.At(0).second;
  // Collects the ids seen, so that a level visited twice would leave the set smaller than the
  // lookup.
  std::set<std::string> visited;
  for (std::size_t i = 0; i < lookup.size(); ++i) {
    ASSERT_NE(level, nullptr);
    // Holds only while the shipped file repeats no id: positions count every entry, so a replaced
    // one would leave a gap between index and place in the lookup.
    EXPECT_EQ(level->LevelIndex(), static_cast<int32_t>(i) + 1);
    EXPECT_EQ(level, lookup.At(i).second);
    visited.insert(level->Id());
    level = level->NextLevel();
  }
  // After as many steps as there are levels, the walk must be back at the first one, which proves
  // that the ring closes.
  EXPECT_EQ(level, lookup.At(0).second);
  EXPECT_EQ(visited.size(), lookup.size());

  // A subscriber that comes later gets the same configuration at once, inside its Subscribe:
  // it is replayed, not read again (a read always answers in a later frame).
  Received late;
  rx::Subscription second = late.Attach(stream);
  ASSERT_EQ(late.values.size(), 1u);
  // Compares pointers, so a second configuration with equal content would not pass.
  EXPECT_EQ(late.values.front(), configuration);
  EXPECT_EQ(late.completions, 1);
  first.Dispose();
  second.Dispose();
}

// prepare is given the full path of the configuration file, whose parent folder already exists,
// and writes whatever the case needs; the Missing case writes nothing.
struct BadFileCase {
  const char* name;
  std::function<void(const fs::path& configurationFile)> prepare;
  std::string error;  // {file}: the configuration file's path
};

void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.name; }

class BadGameConfigurationFile : public ::testing::TestWithParam<BadFileCase> {};

// Each case gets its own temporary assets folder and a full game running on it. The expected text
// is compared whole, both as received by subscribers and as found in the log.
TEST_P(BadGameConfigurationFile, EndsTheStreamWithAnErrorLoggedWithTheFileAndPlace) {
  std::string pattern = (fs::temp_directory_path() / "velmora-gameconfig-XXXXXX").string();
  // mkdtemp replaces the six X characters in place and creates the folder, so pattern holds the
  // real name only after this call.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;
  const fs::path file = folder / User::ConfigPaths::GameConfigurationFile;
  // Opening a file for writing does not create its folders, so they have to exist before prepare
  // runs.
  fs::create_directories(file.parent_path());
  GetParam().prepare(file);
  std::string expected = GetParam().error;
  // The 6 is the length of {file}. Every error in the table must contain that marker, because
  // replace throws when the position was not found.
  expected.replace(expected.find("{file}"), 6, file.string());

  {
    GameHarness game;
    // Must come before the stream is resolved and subscribed to, so that it reads this folder and
    // not the shipped assets.
    game.runtime().application().SetStreamingAssetsPath(folder);
    InstallGameConfiguration(game);
    auto& stream = game.Resolve<IGameConfigurationStream<int32_t>>();
    Received early;
    rx::Subscription first = early.Attach(stream);
    ASSERT_TRUE(StepUntilAnswered(game.runtime(), [&] { return early.Answered(); }));

    EXPECT_TRUE(early.values.empty());
    // Comparing the whole list also checks that the error arrived exactly once.
    EXPECT_EQ(early.errors, std::vector<std::string>{expected});
    EXPECT_TRUE(game.log().Contains(logging::Level::Error, expected));
    // Stopped for good: a later subscriber gets the same error at once, and the game runs on.
    Received late;
    rx::Subscription second = late.Attach(stream);
    // No frame is stepped between attaching and this check, so the error has to be replayed inside
    // the subscription itself.
    EXPECT_EQ(late.errors, std::vector<std::string>{expected});
    // Gives a delayed value a few frames to turn up before checking that none did.
    game.StepFrames(3);
    EXPECT_TRUE(late.values.empty());
    first.Dispose();
    second.Dispose();
  }
  // The inner block has ended by now, so the game is destroyed before its assets folder is
  // deleted.
  fs::remove_all(folder);
}

// The temporary stream is closed at the end of the statement, so the text is on disk before the
// game reads it. Binary mode keeps the line breaks as written, and the expected line numbers
// depend on them.
void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

const BadFileCase kBadFileCases[] = {
    {"Missing", [](const fs::path&) {}, "Cannot read {file}: No such file or directory"},
    {"NotJson", [](const fs::path& f) { WriteText(f, "{\"levels\": [\n  {\"id\": \"level_1\"\n]}"); },
     "{file}: line 3, column 1: not valid JSON (syntax error while parsing object - unexpected ']'; expected '}')"},
    {"WithoutLevels", [](const fs::path& f) { WriteText(f, R"({"version": "1"})"); }, "{file}: /levels: missing"},
    {"EmptyList", [](const fs::path& f) { WriteText(f, R"({"version": "1", "levels": []})"); },
     "{file}: /levels: the list of levels is empty"},
    {"NumberBeyondDouble",
     [](const fs::path& f) { WriteText(f, "{\"levels\": [\n  {\"id\": \"a\", \"data\": 1e400}]}"); },
     "{file}: line 2, column 27: not valid JSON (number overflow parsing '1e400')"},
};

INSTANTIATE_TEST_SUITE_P(GameConfigurationStream, BadGameConfigurationFile, ::testing::ValuesIn(kBadFileCases),
                         [](const ::testing::TestParamInfo<BadFileCase>& c) { return c.param.name; });

}  // namespace
