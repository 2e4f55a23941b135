// The game's authored assets as the program loads them before any scene: the settings object,
// the progression table and the game configuration are read and checked together, so a table
// or a configuration that cannot be used, or settings that name levels or images the game does
// not have, stop the start.

#include "gameplay/GameplayRegistration.hpp"
#include "gameplay/leveling/Controllers/ProgressionController.hpp"
#include "support/GameHarness.hpp"
#include "support/ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Velmora::Scripts::Game::GameAssets;

// Readers get the settings read-only.
static_assert(std::is_const_v<decltype(GameAssets::settings)::element_type>);

// Binary mode keeps the line ends as they are on disk, which matters to Replace because it
// searches for text that spans a line break. The temporary stream lives until the end of the
// statement, so its buffer is still valid while it is copied. A file that cannot be opened gives
// an empty string, not an error.
std::string ReadText(const fs::path& file) {
  std::stringstream text;
  text << std::ifstream(file, std::ios::binary).rdbuf();
  return text.str();
}

// Changes the first match and leaves later ones alone. ASSERT_NE returns from this function and
// not from the calling test, so a missing text is recorded as a failure while the caller goes on
// with an undamaged file. The text is read in full before the same path is opened for writing,
// which empties the file.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
  std::string text = ReadText(file);
  const auto at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from << " is not in " << file;
  text.replace(at, from.size(), to);
  std::ofstream(file, std::ios::binary) << text;
}

TEST(GameAssets, TheShippedAssetsLoadTogether) {
  const GameAssets assets = GameAssets::Load(testing_support::GameHarness::DefaultAssetsFolder());
  ASSERT_NE(assets.settings, nullptr);
  ASSERT_NE(assets.progressionConfiguration, nullptr);
  // The two assertions above guard the dereferences here and below. The row count is the highest
  // level a player can reach, so an unlock level equal to it still passes and one above it fails.
  const auto levels =
      Velmora::Scripts::LevelingMode::ProgressionController::ParseTable(*assets.progressionConfiguration);
  EXPECT_LE(assets.settings->SpecialModes.HardCoreMode.UnlockingRules.MinLevelToUnlock,
            static_cast<int32_t>(levels.size()));
}

TEST(GameAssets, ADamagedAssetStopsTheLoadNamingTheFileAndTheFieldOrLine) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& assets)> damage;
    std::vector<std::string> expected;  // each is in the error
  };
  // These paths are relative: each damage function joins them to the root of its own copy, so the
  // shipped assets are never written to.
  const fs::path table = fs::path("LevelingMode") / "ProgressionConfig.csv";
  const fs::path settings = fs::path("Settings") / "GameSpecificSettings.json";
  const fs::path configuration = fs::path("Configuration") / "gameConfiguration.json";
  const std::vector<Case> cases = {
      {"TableWithoutLevels",
       [&](const fs::path& a) {
         std::ofstream(a / table) << "Id,XPAmountStart,MultiplierX2,MultiplierX3,MultiplierX4,MultiplierX5\n";
       },
       {"ProgressionConfig.csv: line 1: the table has no level after its header"}},
      {"TableWithAShortRow",
       [&](const fs::path& a) { Replace(a / table, "Level_3,2700,4,0,0,0", "Level_3,2700,4"); },
       {"ProgressionConfig.csv: line 4"}},
      {"ModeUnlockedBeyondTheTable",
       [&](const fs::path& a) {
         // This table is well formed, so it fails only when compared with the settings: they
         // unlock the timed mode at a level above 3.
         std::ofstream(a / table) << "Id,XPAmountStart,MultiplierX2,MultiplierX3,MultiplierX4,MultiplierX5\n"
                                     "Level_1,0,0,0,0,0\nLevel_2,400,2,0,0,0\nLevel_3,900,4,0,0,0\n";
       },
       {"GameSpecificSettings.json", "/SpecialModes/TimedMode/UnlockingRules/MinLevelToUnlock",
        "beyond the progression table's 3 levels"}},
      {"TutorialImageMissing",
       [&](const fs::path& a) {
         // The search text includes the line break and the six spaces of indentation, so
         // reformatting the settings file breaks this case in Replace before the load is tried.
         Replace(a / settings, "\"UseImage\": false,\n      \"Sprite\": \"\"",
                 "\"UseImage\": true,\n      \"Sprite\": \"Sprites/Page.png\"");
       },
       {"GameSpecificSettings.json", "/TutorialPopups/Normal_1/Sprite", "Sprites/Page.png"}},
      {"GameConfigurationCutShort",
       [&](const fs::path& a) { std::ofstream(a / configuration) << "{\"version\": 1, \"levels\": ["; },
       {"gameConfiguration.json", "line 1"}},
      {"GameConfigurationWithoutLevels",
       [&](const fs::path& a) { std::ofstream(a / configuration) << "{\"version\": \"1\", \"levels\": []}"; },
       {"gameConfiguration.json"}},
      {"GameConfigurationMissing",
       [&](const fs::path& a) { fs::remove(a / configuration); },
       {"gameConfiguration.json: the game configuration is missing"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder per case keeps the damage of one case out of the next.
    testing_support::ScratchFolder folder;
    const fs::path assets = folder / "assets";
    fs::copy(testing_support::GameHarness::DefaultAssetsFolder(), assets, fs::copy_options::recursive);
    c.damage(assets);
    // ADD_FAILURE records the failure without throwing, so an accepted load is not mistaken for
    // the expected error by the handler below.
    try {
      GameAssets::Load(assets);
      ADD_FAILURE() << "accepted";
    } catch (const std::exception& e) {
      for (const std::string& part : c.expected)
        EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
    }
  }
}

}  // namespace
