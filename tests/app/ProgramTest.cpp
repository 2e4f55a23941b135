/*
 * Runs the whole program inside the test process, from its arguments to its exit status, and
 * judges it by what it leaves behind: the two output streams, the log, the settings database, the
 * save file and the snapshots. A fixture gives each test an empty folder, and most runs put their
 * data below it. Tests that need broken assets copy the shipped ones there and damage the copy.
 * Runs that share a data folder follow each other as starts by the same player, so their order
 * matters.
 */
#include "app/Program.hpp"
#include "platform/engine/input/Script.hpp"
#include "platform/storage/SqliteSettingsStore.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Keeps a folder for the test and the output of its latest run. The folder is made before each
// test and removed with everything in it afterwards.
class Program : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder's name, so different tests do not meet in one folder.
    dir_ = fs::temp_directory_path() /
           ("velmora-program-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was killed never reached its teardown; what it left would otherwise count as an
    // earlier start of the player.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Returns the program's exit status. Both streams are emptied first, so checks after a call see
  // the output of that run alone.
  int Run(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    return app::RunProgram(args, out_, err_);
  }
  // Writes to the same file on each call, so a second script replaces the first. Run one before
  // writing the next, or give it a file of its own as the exit status test does.
  std::string WriteScript(const std::string& text) {
    auto path = dir_ / "script.json";
    std::ofstream(path) << text;
    return path.string();
  }
  // Only the path; the program has to create the folder itself.
  std::string Data() const { return (dir_ / "data").string(); }
  // Returns the whole log as it is now, or an empty text when there is no log file.
  std::string Log() const {
    std::ifstream in(dir_ / "data" / "velmora.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path dir_;
  std::ostringstream out_, err_;
};

}  // namespace

TEST_F(Program, HeadlessRunLeavesSettingsAndLogAndReachesTheMainScene) {
  // Five frames are enough for the boot scene to load and hand over to the main scene, as the two
  // log lines below show.
  EXPECT_EQ(Run({"--headless", "--frames", "5", "--data-dir", Data()}), 0) << err_.str();
  EXPECT_TRUE(fs::exists(dir_ / "data" / "settings.db"));
  std::string log = Log();
  EXPECT_NE(log.find("Scene 'Boot' loaded"), std::string::npos) << log;
  EXPECT_NE(log.find("Scene 'Main' loaded"), std::string::npos) << log;
  EXPECT_NE(out_.str().find(Data()), std::string::npos);  // tells where its outputs went
}

TEST_F(Program, ARunThatPlaysNoGameStoresTheDefaultsAndWritesNoSave) {
  ASSERT_EQ(Run({"--headless", "--frames", "30", "--data-dir", Data()}), 0) << err_.str();
  EXPECT_FALSE(fs::exists(dir_ / "data" / "userSaveData.json")) << "no game ended, so nothing is saved";
  std::string uid;
  {
    // Opened in a block of its own, so the test's handle on the database is gone before the second
    // run opens the same file.
    auto settings = storage::SqliteSettingsStore::Open(dir_ / "data" / "settings.db");
    // The consent value 0 stands for a player who has not answered; the tests that accept the
    // popup find 2 instead.
    const std::vector<std::pair<std::string, int32_t>> defaults = {{"music_enabled", 1},
                                                                   {"sfx_enabled", 1},
                                                                   {"vibrations_enabled", 1},
                                                                   {"gdpr_consent_type", 0},
                                                                   {"total_sessions_completed", 0},
                                                                   {"timed_mode", 0},
                                                                   {"hoover_activated", 1},
                                                                   {"user_xp", 0},
                                                                   {"tutorial_normal_completed", 0}};
    for (const auto& [key, value] : defaults) {
      // Asking for the key as well as its value proves that the default was written to the file,
      // not just supplied when read.
      EXPECT_TRUE(settings->HasKey(key)) << key;
      EXPECT_EQ(settings->GetInt(key, -1), value) << key;
    }
    uid = settings->GetString("uid");
    // The length of a UUID as text: 32 hexadecimal digits and 4 dashes.
    EXPECT_EQ(uid.size(), 36u) << uid;
  }
  // A second run keeps the player's id.
  ASSERT_EQ(Run({"--headless", "--frames", "5", "--data-dir", Data()}), 0) << err_.str();
  EXPECT_EQ(storage::SqliteSettingsStore::Open(dir_ / "data" / "settings.db")->GetString("uid"), uid);
}

TEST_F(Program, ADamagedGameSettingsAssetStopsTheStartNamingTheField) {
  const fs::path assets = dir_ / "assets";
  // The damage is done to a copy, so the shipped assets stay whole for the other tests.
  fs::copy(VELMORA_SOURCE_ASSETS, assets, fs::copy_options::recursive);
  const fs::path settings = assets / "Settings" / "GameSpecificSettings.json";
  std::stringstream text;
  text << std::ifstream(settings).rdbuf();
  std::string damaged = text.str();
  // Has to match the asset's text to the space. If the asset is laid out differently, the check
  // below stops the test before the replacement is tried at a position that does not exist.
  const std::string field = "\"InitialMaxSeconds\": 60";
  ASSERT_NE(damaged.find(field), std::string::npos);
  // Still valid JSON, so it is the check of the value that must refuse it, and the message must
  // give the path to the field.
  damaged.replace(damaged.find(field), field.size(), "\"InitialMaxSeconds\": 0");
  std::ofstream(settings) << damaged;

  EXPECT_EQ(Run({"--headless", "--frames", "5", "--assets", assets.string(), "--data-dir", Data()}), 1);
  EXPECT_NE(err_.str().find("/SpecialModes/TimedMode/InitialMaxSeconds"), std::string::npos) << err_.str();
}

TEST_F(Program, ADamagedShippedTableStopsTheStartNamingTheFileAndTheLine) {
  struct Case {
    const char* name;
    fs::path file;  // under the assets folder
    // Takes the table's full text and returns the damaged one, so each case can break its file in
    // its own way.
    std::function<std::string(const std::string&)> damage;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"LocalisationShortRow", fs::path("Localization") / "Localization.csv",
       [](const std::string& text) {
         // The fourth line loses all but its first three values.
         std::size_t at = 0;
         // Three passes, each moving just past a line end, leave the position at the first
         // character of the fourth line.
         for (int line = 1; line < 4; ++line) at = text.find('\n', at) + 1;
         // The innermost search finds the first comma, the outer two the second and third. For
         // "k,a,b,c,d" the cut falls before ",c", which leaves "k,a,b"; the rest of the file
         // follows from the line's end.
         const std::size_t third = text.find(',', text.find(',', text.find(',', at) + 1) + 1);
         return text.substr(0, third) + text.substr(text.find('\n', at));
       },
       "cannot be loaded: line 4: the row has too few values"},
      {"ProgressionWithoutLevels", fs::path("LevelingMode") / "ProgressionConfig.csv",
       [](const std::string& text) { return text.substr(0, text.find('\n') + 1); },
       "line 1: the table has no level after its header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case, or the damage of the first table would still be there when the
    // second is tested.
    const fs::path assets = dir_ / c.name;
    fs::copy(VELMORA_SOURCE_ASSETS, assets, fs::copy_options::recursive);
    std::stringstream text;
    // The text must be in memory before the next line, because opening the file for writing
    // empties it.
    text << std::ifstream(assets / c.file).rdbuf();
    std::ofstream(assets / c.file) << c.damage(text.str());

    EXPECT_EQ(Run({"--headless", "--frames", "5", "--assets", assets.string(), "--data-dir", Data()}), 1) << err_.str();
    EXPECT_NE(err_.str().find((assets / c.file).string()), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
  }
}

TEST_F(Program, ScriptQuitEndsTheRunAndTheScriptEndsARunWithoutFrameCount) {
  std::string quits = WriteScript(R"([{"step": "wait", "frames": 3}, {"step": "quit"}])");
  EXPECT_EQ(Run({"--headless", "--until-quit", "--script", quits, "--data-dir", Data()}), 0) << err_.str();
  // Three frames of waiting and one in which the quit step is taken.
  EXPECT_NE(out_.str().find("4 frames"), std::string::npos) << out_.str();

  std::string waits = WriteScript(R"([{"step": "wait", "frames": 7}])");
  // Neither a frame count nor running until quit is given, so the end of the script has to end the
  // run: seven frames of waiting and one more.
  EXPECT_EQ(Run({"--headless", "--script", waits, "--data-dir", Data()}), 0) << err_.str();
  EXPECT_NE(out_.str().find("8 frames"), std::string::npos) << out_.str();
}

// Status 2 is for a command line or script that cannot be accepted, status 1 for a run that was
// accepted and then failed. Each case must also print one line holding a text that points to its
// cause.
TEST_F(Program, ExitStatusTellsWhatWentWrong) {
  std::string bad = WriteScript(R"([{"step": "fly"}])");
  const fs::path overflow = dir_ / "overflow.json";
  // Valid in form but too large for a double. The column expected below, 34, is that of the last
  // digit of 1e400, where the number is complete.
  std::ofstream(overflow) << R"([{"step": "wait", "seconds": 1e400}])";
  const fs::path never = dir_ / "never.json";
  // A valid script whose button never appears. The short limit keeps the test quick, and since the
  // script itself is in order, the status is 1 and not 2.
  std::ofstream(never) << R"([{"step": "waitFor", "target": "No/SuchButton", "timeoutSeconds": 0.2}])";
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  // /dev/zero has no end, so reading it as a script would never finish; it must be refused by its
  // kind of file. Folders cannot be made under /proc, which gives a data folder that fails whoever
  // runs the test.
  const std::vector<Case> cases{
      {{"--frames", "none"}, 2, "--frames"},
      {{"--headless", "--seed", "-1"}, 2, "--seed"},
      {{"--headless", "--language", "fr\nFR"}, 2, "--language"},
      {{"--headless", "--snapshot-every", "0"}, 2, "--snapshot-every: must be a whole number of at least 1"},
      {{"--headless", "--ad-fill", "1.5"}, 2, "--ad-fill: must be a number from 0 to 1"},
      {{"--headless", "--ad-latency", "nan"}, 2, "--ad-latency: must be a number of seconds"},
      {{"--headless", "--script", (dir_ / "missing.json").string()}, 2, "cannot read script"},
      {{"--headless", "--script", bad, "--data-dir", Data()}, 2, "unknown step"},
      {{"--headless", "--script", overflow.string(), "--data-dir", Data()},
       2,
       "line 1, column 34: not valid JSON (number overflow"},
      {{"--headless", "--script", "/dev/zero", "--data-dir", Data()}, 2, "/dev/zero: not a regular file"},
      {{"--headless", "--frames", "1", "--data-dir", "/proc/velmora-no"}, 1, "/proc/velmora-no"},
      {{"--headless", "--script", never.string(), "--data-dir", Data()}, 1, "a waitFor step ran out of time"},
      {{"--headless", "--frames", "1", "--data-dir", Data(), "--scene", "7"}, 1, "7"},
      {{"--headless", "--frames", "1", "--data-dir", Data(), "--assets", dir_.string()}, 1, "assets"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.args), c.status) << c.args[0] << " " << err_.str();
    std::string err = err_.str();
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    // Needed beside the next check: for an empty text both sides there would be npos and compare
    // equal, so this one catches a failure that prints nothing.
    EXPECT_EQ(err.rfind("velmora: ", 0), 0u) << err;
    // The first line end is also the last character, so there is exactly one line and it is
    // finished.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
  }
}

TEST_F(Program, TheScriptsAdFillStepReachesTheDesktopAdService) {
  // The script's value differs from the one on the command line, so each of the two log lines can
  // have come from only one of them.
  std::string script = WriteScript(R"([{"step": "wait", "frames": 2}, {"step": "adFill", "value": 0.25},
                                       {"step": "wait", "frames": 2}, {"step": "quit"}])");
  ASSERT_EQ(Run({"--headless", "--until-quit", "--ad-fill", "0.75", "--script", script, "--data-dir", Data()}), 0)
      << err_.str();
  const std::string log = Log();
  EXPECT_NE(log.find("Ad SDK: fill rate 0.75"), std::string::npos) << "the option sets the start value";
  EXPECT_NE(log.find("Ad SDK: fill rate 0.25"), std::string::npos) << log;
  EXPECT_EQ(log.find("no ad service to set the fill rate of"), std::string::npos) << log;
}

TEST_F(Program, StartsFromASceneNamedOnTheCommandLine) {
  // The scene is given by name here, and the log shows that the boot scene was not loaded on the
  // way.
  EXPECT_EQ(Run({"--headless", "--frames", "2", "--data-dir", Data(), "--scene", "Main"}), 0) << err_.str();
  std::string log = Log();
  EXPECT_EQ(log.find("Scene 'Boot' loaded"), std::string::npos);
  EXPECT_NE(log.find("Scene 'Main' loaded"), std::string::npos);
}

TEST_F(Program, HeadlessSnapshotsAreWrittenEveryNFramesAndScriptClicksFindNoButtonQuietly) {
  // Clicking a button that does not exist must not fail the run: the status stays 0 and only the
  // log mentions it.
  std::string clicks = WriteScript(R"([{"step": "wait", "frames": 2}, {"step": "click", "target": "No/Such/Button"}])");
  fs::path shots = dir_ / "shots";
  EXPECT_EQ(Run({"--headless", "--frames", "7", "--snapshot-every", "3", "--snapshot-dir", shots.string(), "--script",
                 clicks, "--data-dir", Data()}),
            0)
      << err_.str();
  // With an interval of 3, a run of 7 frames gives pictures of frames 3 and 6. Frame 7 gets none:
  // the end of a run does not add a picture.
  EXPECT_TRUE(fs::is_regular_file(shots / "frame_000003.png"));
  EXPECT_TRUE(fs::is_regular_file(shots / "frame_000006.png"));
  EXPECT_FALSE(fs::exists(shots / "frame_000007.png"));
  EXPECT_GT(fs::file_size(shots / "frame_000003.png"), 0u);
  EXPECT_NE(Log().find("no button 'No/Such/Button'"), std::string::npos) << Log();
}

TEST_F(Program, ASnapshotOfAFrameIsTheSameWhateverTheInterval) {
  // Frame 10 of the loading menu's fade, drawn alone (every 5 frames) or after every frame.
  std::vector<std::string> pngs;
  for (const char* every : {"5", "1"}) {
    const fs::path shots = dir_ / (std::string("shots-") + every);
    // Each interval has its own data folder, so both runs are first starts. Sharing one would let
    // the second run begin with the settings stored by the first.
    ASSERT_EQ(Run({"--headless", "--frames", "10", "--snapshot-every", every, "--snapshot-dir", shots.string(),
                   "--data-dir", (dir_ / (std::string("data-") + every)).string()}),
              0)
        << err_.str();
    // Opened as binary, since a picture's bytes must be compared unchanged.
    std::ifstream in(shots / "frame_000010.png", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    pngs.push_back(bytes.str());
  }
  // Two missing files would read as two empty texts and compare equal.
  ASSERT_FALSE(pngs[0].empty());
  // Compared inside EXPECT_TRUE so that a difference does not print the bytes of both pictures.
  EXPECT_TRUE(pngs[0] == pngs[1]) << "frame 10 differs between --snapshot-every 5 and 1";
}

TEST_F(Program, AScriptedClickTargetCannotForgeALogLine) {
  // In a raw string the backslash and the n stay two characters, as JSON wants them. The script's
  // parser then turns them into a real line end, which is what the log must not repeat.
  std::string clicks =
      WriteScript(R"([{"step": "click", "target": "No/Button\n[2024-01-01 00:00:00.000] [error] forged"}])");
  ASSERT_EQ(Run({"--headless", "--frames", "2", "--script", clicks, "--data-dir", Data()}), 0) << err_.str();
  const std::string log = Log();
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);)
    EXPECT_NE(line.rfind("[2024-01-01", 0), 0u) << "a forged line: " << line;
  // The target is logged with its line end written out as a backslash and an n, so the text is
  // kept but stays on one line.
  EXPECT_NE(log.find("No/Button\\n[2024-01-01 00:00:00.000] [error] forged"), std::string::npos) << log;
}

// A headless run asked to stop (SIGTERM from a service manager, SIGINT from a terminal) ends as
// a run that quits: the loop ends, the scene is disposed, the settings are saved, exit status 0.
TEST_F(Program, AStopSignalEndsAHeadlessRunWithItsTeardown) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
    // A folder for each signal: the loop below waits for the settings file to appear, and one left
    // by the first signal would end the wait before the second program was ready.
    const fs::path data = dir_ / ("data-" + std::to_string(signal));
    // The program runs in a child process, so the signal reaches it alone and not the process
    // running the tests.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::ostringstream out, err;
      // The child leaves at once with the program's status. Returning normally would carry on with
      // the remaining tests in a second process, and _exit also skips the exit handlers copied
      // from the parent.
      _exit(app::RunProgram({"--headless", "--until-quit", "--data-dir", data.string()}, out, err));
    }
    // The run takes the signals before it makes its data folder; its settings file comes later.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Signalling too early would meet the system's default handling, which kills the process. The
    // deadline keeps a child that never starts properly from holding the test here for good.
    while (!fs::exists(data / "settings.db") && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(::kill(child, signal), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // False when the signal itself killed the child, which means that the run did not take it over
    // and had no teardown.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::stringstream log;
    log << std::ifstream(data / "velmora.log").rdbuf();
    // Logged after the scene was unloaded and the settings saved.
    EXPECT_NE(log.str().find(signal == SIGTERM ? "(stopped by SIGTERM)" : "(stopped by SIGINT)"), std::string::npos)
        << log.str();
  }
}

TEST_F(Program, AMainSceneThatFailsToLoadEndsTheRunWithItsReason) {
  const fs::path assets = dir_ / "assets";
  fs::copy(VELMORA_SOURCE_ASSETS, assets, fs::copy_options::recursive);
  std::stringstream text;
  text << std::ifstream(assets / "scenes" / "main.json").rdbuf();
  std::string damaged = text.str();
  // The first camera component in the file gets an unknown type. The JSON stays valid, so the
  // failure comes from building the scene and not from reading it.
  const std::string component = "\"type\": \"Camera\"";
  ASSERT_NE(damaged.find(component), std::string::npos);
  damaged.replace(damaged.find(component), component.size(), "\"type\": \"NoSuchComponent\"");
  std::ofstream(assets / "scenes" / "main.json") << damaged;

  // Both a short and a long run must fail the same way: neither reaching the last frame nor having
  // many frames left may hide the failed load.
  for (const char* frames : {"5", "600"}) {
    EXPECT_EQ(Run({"--headless", "--frames", frames, "--assets", assets.string(), "--data-dir", Data()}), 1) << frames;
    const std::string err = err_.str();
    EXPECT_EQ(err.rfind("velmora: ", 0), 0u) << err;
    EXPECT_NE(err.find("scenes/main.json"), std::string::npos) << err;
    EXPECT_NE(err.find("NoSuchComponent"), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
    // A failed run must not also print the closing line of a finished one.
    EXPECT_EQ(out_.str().find("finished"), std::string::npos) << out_.str();
  }
}

// The README's example script is one the program takes, and it shows every step of its table.
TEST_F(Program, TheReadmeExampleScriptRuns) {
  std::stringstream text;
  text << std::ifstream(fs::path(VELMORA_SOURCE_ASSETS).parent_path() / "README.md").rdbuf();
  const std::string readme = text.str();
  const auto table = readme.find("A script is a JSON list of steps");
  ASSERT_NE(table, std::string::npos);
  // The search starts at the table's heading, so an earlier JSON block in the README is not taken
  // for the script.
  const auto begin = readme.find("```json\n", table);
  ASSERT_NE(begin, std::string::npos) << "no example script after the table of steps";
  // Skips the 8 characters of the opening mark, its line end included; otherwise the search would
  // find that mark again and the example would be empty.
  const auto end = readme.find("```", begin + 8);
  ASSERT_NE(end, std::string::npos);
  const std::string example = readme.substr(begin + 8, end - begin - 8);

  std::vector<engine::ScriptStep> steps;
  ASSERT_NO_THROW(steps = engine::ParseScript(example)) << example;
  std::set<std::string> shown;
  // Read a second time as plain JSON, because the step names are wanted as they are written in the
  // README.
  for (const auto& step : nlohmann::json::parse(example)) shown.insert(step.at("step").get<std::string>());
  // Every step named in the table ("| `wait` | ...") is in the example.
  std::istringstream lines(readme.substr(table, begin - table));
  int rows = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("| `", 0) != 0) continue;
    // The name begins after the three characters that open a row. For "| `wait` | ..." the closing
    // mark is at 7, and 7 - 3 = 4 characters give "wait".
    const std::string name = line.substr(3, line.find('`', 3) - 3);
    EXPECT_TRUE(shown.count(name)) << "the example has no \"" << name << "\" step";
    ++rows;
  }
  // Without this, a table laid out differently would match no row and the loop would pass without
  // checking anything.
  EXPECT_GE(rows, 8);

  EXPECT_EQ(Run({"--headless", "--until-quit", "--script", WriteScript(example), "--data-dir", Data()}), 0)
      << err_.str();
  // Shows that the example's own quit step ended the run.
  EXPECT_NE(Log().find("(quit)"), std::string::npos) << Log();
}

namespace {

// Gives an empty text when the file is missing, which a JSON parser then rejects.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// A player's first start, played by the repository's script (scripts/first-game.json): the
// consent popup accepted, Play with the tutorial's six pages, a game of taps, the second chance
// turned down, the end-game menu, Retry, then Home. A second start on the same data folder goes
// straight to the splash menu.
TEST_F(Program, AFirstStartFromConsentToTheEndOfAGameAndASecondStartWithoutTheConsent) {
  const fs::path script = fs::path(VELMORA_SOURCE_ASSETS).parent_path() / "scripts" / "first-game.json";
  // No frame count: the script decides how long the game runs.
  ASSERT_EQ(Run({"--headless", "--script", script.string(), "--data-dir", Data()}), 0) << err_.str();
  const std::string first = Log();
  // Two menus are listed twice on purpose: the second InGameMenu is the Retry and the second
  // SplashMenu the way Home.
  const std::vector<std::string> inOrder = {"Popup GDPR shown",
                                            "Popup GDPR closed (Accept)",
                                            "Menu SplashMenu shown",
                                            "Menu InGameMenu shown",
                                            "Popup TutorialNormal1 shown",
                                            "Popup TutorialNormal6 closed (Next)",
                                            "Popup InGameRewardedSecondChance shown",
                                            "Popup InGameRewardedSecondChance closed (Decline)",
                                            "Menu EndGameMenu shown",
                                            "Menu InGameMenu shown",
                                            "Menu SplashMenu shown",
                                            "(quit)"};
  std::size_t at = 0;
  for (const auto& line : inOrder) {
    // Each search starts behind the previous match, so the texts must come in this order and a
    // repeated one needs a second line in the log. Other lines may stand between them.
    const auto found = first.find(line, at);
    ASSERT_NE(found, std::string::npos) << "\"" << line << "\" missing or out of order in:\n" << first;
    at = found + line.size();
  }

  const auto save = nlohmann::json::parse(ReadText(dir_ / "data" / "userSaveData.json"));
  // Fatal, because the document is const and reading a key it does not have is not allowed in
  // nlohmann's JSON.
  ASSERT_TRUE(save["LevelSaveData"].contains("level_1")) << save.dump();
  EXPECT_GT(save["LevelSaveData"]["level_1"]["SaveData"].get<float>(), 0.0f) << save.dump();
  {
    auto settings = storage::SqliteSettingsStore::Open(dir_ / "data" / "settings.db");
    EXPECT_EQ(settings->GetInt("gdpr_consent_type", -1), 2) << "Yes";
    EXPECT_EQ(settings->GetInt("tutorial_normal_completed", -1), 1);
    // The game begun by Retry is left for Home before it ends, so it is not counted.
    EXPECT_EQ(settings->GetInt("total_sessions_completed", -1), 1) << "one finished game";
  }

  const std::string again = WriteScript(R"([{"step": "waitFor", "target": "SplashMenu/PlayButton",
    "timeoutSeconds": 20}, {"step": "quit"}])");
  // Uses the data folder of the first run, which is what makes this a second start.
  ASSERT_EQ(Run({"--headless", "--script", again, "--data-dir", Data()}), 0) << err_.str();
  const std::string second = Log();
  EXPECT_NE(second.find("Menu SplashMenu shown"), std::string::npos) << second;
  // The log holds only the latest run: the popup's lines from the first start would otherwise be
  // found here.
  EXPECT_EQ(second.find("Popup GDPR"), std::string::npos) << "the stored answer is used:\n" << second;
}

// A player who accepts the consent, sees the splash menu and leaves the game (the window loses
// the focus): the six reminders are left in notifications.jsonl with the default delays, each
// with its own localised title and message. Needs the notification and reminder installers in
// the main scene's composition root (first and second); enable it with that wiring.
TEST_F(Program, SwitchesClickedAndLeavingAfterTheSplashMenuLeaveThePlayersSettingsAndSixReminders) {
  // Music and vibrations are clicked once and the sound effects twice, so a switch that only ever
  // turns off is noticed. The frames between clicks let each one take effect. Losing the focus
  // just before the quit is what stands for leaving the game.
  const std::string script = WriteScript(R"([
    {"step": "waitFor", "target": "Popup/Gdpr/AcceptButton"},
    {"step": "click", "target": "Popup/Gdpr/AcceptButton"},
    {"step": "waitFor", "target": "SplashMenu/OptionMenuButton"},
    {"step": "click", "target": "SplashMenu/OptionMenuButton"},
    {"step": "waitFor", "target": "OptionsMenu/ToggleMusicButton"},
    {"step": "click", "target": "OptionsMenu/ToggleMusicButton"},
    {"step": "wait", "frames": 5},
    {"step": "click", "target": "OptionsMenu/ToggleVibrationsButton"},
    {"step": "wait", "frames": 5},
    {"step": "click", "target": "OptionsMenu/ToggleSoundEffectsButton"},
    {"step": "wait", "frames": 5},
    {"step": "click", "target": "OptionsMenu/ToggleSoundEffectsButton"},
    {"step": "wait", "frames": 30},
    {"step": "focus", "value": false},
    {"step": "wait", "frames": 5},
    {"step": "quit"}])");
  // The language is fixed, so the titles and messages do not depend on the machine.
  ASSERT_EQ(Run({"--headless", "--language", "en_US", "--script", script, "--data-dir", Data()}), 0) << err_.str();
  {
    // The switches clicked in the options menu, as the player left them.
    auto settings = storage::SqliteSettingsStore::Open(dir_ / "data" / "settings.db");
    EXPECT_EQ(settings->GetInt("music_enabled", -1), 0);
    EXPECT_EQ(settings->GetInt("vibrations_enabled", -1), 0);
    EXPECT_EQ(settings->GetInt("sfx_enabled", -1), 1) << "clicked twice";
    EXPECT_EQ(settings->GetInt("gdpr_consent_type", -1), 2);
  }

  std::vector<nlohmann::json> lines;
  std::istringstream file(ReadText(dir_ / "data" / "notifications.jsonl"));
  // One JSON object per line, so each line is parsed alone and blank ones are skipped.
  for (std::string line; std::getline(file, line);)
    if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 6u) << Log();
  // 12 hours, then 1, 2, 3, 7 and 10 days.
  const std::vector<int64_t> minutes{720, 1440, 2880, 4320, 10080, 14400};
  std::set<std::string> titles;
  std::set<std::string> texts;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const nlohmann::json& line = lines[k];
    // The ids count from 1 in the order of the delays, so a change of order fails here even if the
    // set of delays is right.
    EXPECT_EQ(line["id"], k + 1);
    // The first reminder has 720 * 60000 = 43200000 ms.
    EXPECT_EQ(line["delayMs"], minutes[k] * 60'000);
    // The difference of the two times is checked because the times themselves depend on when the
    // test runs.
    EXPECT_EQ(line["dueAtMs"].get<int64_t>() - line["scheduledAtMs"].get<int64_t>(), minutes[k] * 60'000);
    EXPECT_EQ(line["channel"], "default");
    EXPECT_EQ(line["smallIcon"], "PLACEHOLDER") << "the shipped configuration asset's icon";
    // A text beginning this way would be the localisation key itself, shown because no translation
    // was found.
    EXPECT_EQ(line["title"].get<std::string>().rfind("Notifications_", 0), std::string::npos) << line.dump();
    titles.insert(line["title"].get<std::string>());
    texts.insert(line["text"].get<std::string>());
  }
  // A set drops duplicates, so six entries mean that no two reminders share a title; the messages
  // are checked the same way.
  EXPECT_EQ(titles.size(), 6u);
  EXPECT_EQ(texts.size(), 6u);
}
