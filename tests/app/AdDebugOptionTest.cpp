// The ad debug option: the main scene's composition installs the controllers that trace every
// ad event only when the option is asked for and the developer aids are on; the program's
// --ad-debug turns it on, and without the developer aids it is refused with a warning.

#include "app/Program.hpp"
#include "platform/engine/Application.hpp"
#include "services/ads/Controllers/Debug/BannerDebugController.hpp"
#include "services/ads/Controllers/Debug/InterstitialDebugController.hpp"
#include "services/ads/Controllers/Debug/RewardedDebugController.hpp"
#include "support/GameHarness.hpp"
#include "support/PlayerDevice.hpp"
#include "support/ScratchFolder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace Debug = PluginsAdditions::AdinCubeAdditions::Rx::Controllers::Debug;
using testing_support::GameHarness;
using testing_support::PlayerDevice;

// A file that cannot be opened gives an empty string, not an error. A search for an expected line
// then fails, but a check that a line is absent would pass.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(AdDebugOption, TheMainSceneBindsTheDebugControllersOnlyWhenAskedWithDeveloperAids) {
  struct Case {
    const char* name;
    bool developerAids;
    bool adDebug;
    bool bound;
  };
  // All four combinations of the two flags; only the last may bind the controllers.
  const std::vector<Case> cases{
      {"neither", false, false, false},
      {"developer aids alone", true, false, false},
      {"the option without developer aids", false, true, false},
      {"both", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets its own device and game. The device is declared first because the game is
    // given a pointer to its project container, and so must be destroyed before it.
    PlayerDevice device;
    GameHarness game({.projectContainer = &device.project});
    device.Attach(game);
    engine::Application& application = game.runtime().application();
    // Both flags are set before the scene is loaded, because its composition decides then what to
    // bind.
    application.SetDeveloperAids(c.developerAids);
    application.SetAdDebug(c.adDebug);
    // The getter gives the effective value, not the last one set: the third row sets true without
    // the developer aids and expects false.
    EXPECT_EQ(application.AdDebug(), c.bound);
    const auto main = GameHarness::DefaultAssetsFolder() / "scenes" / "main.json";
    game.scenes().LoadSceneNow(nlohmann::json::parse(ReadText(main)), "main.json");
    ASSERT_TRUE(game.scenes().HasScene());
    di::DiContainer& container = game.container();
    // An unbound type resolves to null here, so the same expectation covers presence and absence.
    EXPECT_EQ(container.TryResolve<Debug::BannerDebugController>() != nullptr, c.bound);
    EXPECT_EQ(container.TryResolve<Debug::InterstitialDebugController>() != nullptr, c.bound);
    EXPECT_EQ(container.TryResolve<Debug::RewardedDebugController>() != nullptr, c.bound);
  }
}

// Runs the whole program in-process on a scripted session and leaves the evidence in the log and
// in err. The folder and err last for the whole test, so a second run in one test starts from the
// first one's data unless the test clears it.
class AdDebugProgram : public ::testing::Test {
 protected:
  // A first start: the consent is accepted, the splash menu comes, then E emulates an ad error.
  int RunEmulatedError(std::vector<std::string> options) {
    const auto script = folder.Path() / "script.json";
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the program reads it.
    std::ofstream(script) << R"([{"step": "waitFor", "target": "Popup/Gdpr/AcceptButton"},
      {"step": "click", "target": "Popup/Gdpr/AcceptButton"},
      {"step": "waitFor", "target": "SplashMenu/PlayButton"},
      {"step": "wait", "frames": 30},
      {"step": "key", "key": "E"},
      {"step": "wait", "frames": 5},
      {"step": "quit"}])";
    std::vector<std::string> args{"--headless", "--script", script.string(), "--data-dir", Data()};
    // The case's options follow the five fixed arguments: with both flags the program receives
    // seven.
    args.insert(args.end(), options.begin(), options.end());
    std::ostringstream out;
    return app::RunProgram(args, out, err);
  }
  std::string Data() const { return (folder.Path() / "data").string(); }
  std::string Log() const { return ReadText(folder.Path() / "data" / "velmora.log"); }

  testing_support::ScratchFolder folder;
  std::ostringstream err;
};

// One emulated error leaves three lines for each of two ad kinds, interstitial and rewarded: the
// stream trace, the SDK log and the toast. One test requires all six, the other none.
const std::vector<std::string> kTraces{
    "DEBUG : adinCubeInterstitialErrorStream : OnNext(Emulated Error)",
    "Ad SDK log: AdinCube - Interstitial : Error : Emulated Error",
    "Ad SDK toast: AdinCube - Interstitial : Error : Emulated Error",
    "DEBUG : adinCubeRewardedErrorStream : OnNext(Emulated Error)",
    "Ad SDK log: AdinCube - Rewarded : Error : Emulated Error",
    "Ad SDK toast: AdinCube - Rewarded : Error : Emulated Error",
};

TEST_F(AdDebugProgram, WithDeveloperAidsAnEmulatedErrorIsTracedInTheLog) {
  ASSERT_EQ(RunEmulatedError({"--dev-aids", "--ad-debug"}), 0) << err.str();
  const std::string log = Log();
  // Each line is searched for on its own, so their order in the log is not checked.
  for (const std::string& line : kTraces) EXPECT_NE(log.find(line), std::string::npos) << line << " in:\n" << log;
}

TEST_F(AdDebugProgram, WithoutTheOptionOrTheDeveloperAidsNothingIsTraced) {
  struct Case {
    const char* name;
    std::vector<std::string> options;
    bool refused;
  };
  std::vector<Case> cases{{"developer aids without the option", {"--dev-aids"}, false}};
  // A debug build has the developer aids on whatever the command line says.
  if (!engine::Application::IsDebugBuild())
    cases.push_back({"the option without developer aids", {"--ad-debug"}, true});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The script waits for the consent popup of a first start, so the data of the previous row has
    // to go. This also keeps its log lines out of this row's checks.
    std::filesystem::remove_all(Data());
    ASSERT_EQ(RunEmulatedError(c.options), 0) << err.str();
    const std::string log = Log();
    // Proves that the log was written and the scene reached; without it an empty log would satisfy
    // the absence checks below.
    EXPECT_NE(log.find("Scene 'Main' loaded"), std::string::npos) << "the run goes on:\n" << log;
    for (const std::string& line : kTraces) EXPECT_EQ(log.find(line), std::string::npos) << line;
    // Checks both directions: the warning must appear when the option is refused and must be
    // missing when it was not given.
    EXPECT_EQ(log.find("--ad-debug needs the developer aids") != std::string::npos, c.refused) << log;
  }
}

}  // namespace
