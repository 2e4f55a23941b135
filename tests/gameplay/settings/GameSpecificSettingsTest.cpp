// The game's authored settings: the shipped asset loads and names files that exist, and a
// damaged asset is refused with the file, the place and the problem.

#include "gameplay/settings/GameSpecificSettings.hpp"
#include "support/GameHarness.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Velmora::Scripts::Game::ColorGradient;
using Velmora::Scripts::Game::GameSettingsError;
using Velmora::Scripts::Game::GameSpecificSettings;
namespace fs = std::filesystem;

fs::path Assets() { return testing_support::GameHarness::DefaultAssetsFolder(); }
fs::path ShippedFile() { return Assets() / "Settings" / "GameSpecificSettings.json"; }

// Parses the file anew on each call, so a caller can damage its copy without touching the next
// one. nlohmann throws a parse_error when the file is absent or isn't JSON.
nlohmann::json Shipped() {
  nlohmann::json json;
  std::ifstream(ShippedFile()) >> json;
  return json;
}

TEST(GameSpecificSettings, TheShippedAssetLoadsAndNamesFilesThatExist) {
  const GameSpecificSettings settings = GameSpecificSettings::Load(ShippedFile());

  // Every multiplier a slot can carry has its colours.
  EXPECT_GE(settings.Multiplier.MultiplierTextColor.size(), 6u);
  // Six entries cover the multipliers 0 to 5, the range the reader itself insists on.
  EXPECT_GE(settings.Multiplier.MultiplierTriangleBaseColor.size(), 6u);
  const auto& timed = settings.SpecialModes.TimedMode;
  EXPECT_GE(timed.InitialMaxSeconds, 1);
  // A mode has to be visible no later than the level that unlocks it, or it would be unlocked
  // while still hidden.
  EXPECT_LE(timed.UnlockingRules.MinLevelToShow, timed.UnlockingRules.MinLevelToUnlock);
  const auto& hardcore = settings.SpecialModes.HardCoreMode.UnlockingRules;
  EXPECT_LE(hardcore.MinLevelToShow, hardcore.MinLevelToUnlock);

  const auto& s = settings.InGameSounds;
  // Clip names are relative to the sounds folder, while the popup icons below are relative to the
  // assets folder itself.
  for (const std::string* clip :
       {&s.BallRebound, &s.HexagonCompleted, &s.NoMoreBalls, &s.RechargeBalls, &s.RechargeBallsExplode, &s.RestoreRopes,
        &s.ShootBall, &s.TrapBall, &s.GameOver, &s.LevelUp})
    EXPECT_TRUE(fs::is_regular_file(Assets() / "sounds" / *clip)) << *clip;
  const auto& c = settings.ChoicePopups;
  for (const auto* popup : {&c.RewardedLevelingModeSecondChancePopupParameters,
                            &c.RewardedTimedModeSecondChancePopupParameters, &c.ApplicationQuiPopupParameters}) {
    EXPECT_TRUE(fs::is_regular_file(Assets() / popup->YesIcon)) << popup->YesIcon;
    EXPECT_TRUE(fs::is_regular_file(Assets() / popup->NoIcon)) << popup->NoIcon;
    EXPECT_FALSE(popup->TitleTextFallback.empty());
  }
  // The pages of the timed modes run the stopwatch; the pages count themselves.
  const auto& t = settings.TutorialPopups;
  EXPECT_FALSE(t.Normal_1.UseStopWatch);
  EXPECT_TRUE(t.Expert_1.UseStopWatch);
  EXPECT_TRUE(t.Hardcore_3.UseStopWatch);
  EXPECT_EQ(t.Normal_6.IndexText, "6");
  EXPECT_EQ(t.Normal_6.OutOfText, "6");
  EXPECT_EQ(t.Hardcore_3.OutOfText, "3");
}

// One way to damage the asset. The function changes a parsed copy in place, and the location is
// matched right after the file name in the error text, so it holds a path into the JSON and, where
// given, the problem after it.
struct BadCase {
  const char* name;
  std::function<void(nlohmann::json&)> damage;
  const char* location;  // what the error must name
};

TEST(GameSpecificSettings, ADamagedAssetIsRefusedWithThePlaceAndTheProblem) {
  // Paths are written like JSON pointers: list entries by index from 0, and / alone for the whole
  // document. A null counts as missing. 4294967296 is 2 to the 32nd, which would become 0 if it
  // were cut to 32 bits, so the reader has to compare before it narrows.
  const std::vector<BadCase> cases = {
      {"MissingMember", [](nlohmann::json& j) { j.erase("BallsIncrementPerRewardedVideo"); },
       "/BallsIncrementPerRewardedVideo: missing"},
      {"NullMember", [](nlohmann::json& j) { j["InGameSounds"]["GameOver"] = nullptr; },
       "/InGameSounds/GameOver: missing"},
      {"TooFewMultiplierColours", [](nlohmann::json& j) { j["Multiplier"]["MultiplierTextColor"].erase(5); },
       "/Multiplier/MultiplierTextColor: needs an entry for every multiplier from 0 to 5"},
      {"BadColour", [](nlohmann::json& j) { j["Multiplier"]["MultiplierTriangleBaseColor"][2] = "red"; },
       "/Multiplier/MultiplierTriangleBaseColor/2: expected a colour"},
      {"NoCountdown", [](nlohmann::json& j) { j["SpecialModes"]["TimedMode"]["InitialMaxSeconds"] = 0; },
       "/SpecialModes/TimedMode/InitialMaxSeconds: at least 1 second"},
      {"RatioOutOfRange", [](nlohmann::json& j) { j["SpecialModes"]["TimedMode"]["WarningRatio"] = 1.5; },
       "/SpecialModes/TimedMode/WarningRatio: expected a number from 0 to 1"},
      {"GradientOutOfOrder",
       [](nlohmann::json& j) { j["SpecialModes"]["TimedMode"]["WarningColors"][1]["Time"] = -0.5; },
       "/SpecialModes/TimedMode/WarningColors/1/Time"},
      {"WrongType",
       [](nlohmann::json& j) { j["SpecialModes"]["HardCoreMode"]["UnlockingRules"]["MinLevelToShow"] = "6"; },
       "/SpecialModes/HardCoreMode/UnlockingRules/MinLevelToShow: expected a whole number, found string"},
      {"TooLarge", [](nlohmann::json& j) { j["TimeIncrementPerRewardedVideo"] = 4294967296LL; },
       "/TimeIncrementPerRewardedVideo: expected a whole number of at most 2147483647"},
      {"Negative", [](nlohmann::json& j) { j["BallsIncrementPerRewardedVideo"] = -1; },
       "/BallsIncrementPerRewardedVideo: at least 1 ball"},
      // A paid second chance that gives nothing leaves a game that cannot end.
      {"NoBallsForASecondChance", [](nlohmann::json& j) { j["BallsIncrementPerRewardedVideo"] = 0; },
       "/BallsIncrementPerRewardedVideo: at least 1 ball"},
      {"NoSecondsForASecondChance", [](nlohmann::json& j) { j["TimeIncrementPerRewardedVideo"] = 0; },
       "/TimeIncrementPerRewardedVideo: at least 1 second"},
      {"VideoPageWithoutVideo",
       [](nlohmann::json& j) {
         // Both fields are set, so the case doesn't depend on what the shipped page holds.
         j["TutorialPopups"]["Expert_2"]["UseVideo"] = true;
         j["TutorialPopups"]["Expert_2"]["VideoClip"] = "";
       },
       "/TutorialPopups/Expert_2/VideoClip: UseVideo is on, so the page needs a video clip"},
      {"ImagePageWithoutImage",
       [](nlohmann::json& j) {
         j["TutorialPopups"]["Normal_3"]["UseImage"] = true;
         j["TutorialPopups"]["Normal_3"]["Sprite"] = "";
       },
       "/TutorialPopups/Normal_3/Sprite: UseImage is on, so the page needs a sprite"},
      {"ImageOutsideTheAssets",
       [](nlohmann::json& j) {
         // Refused while the text is read, by the form of the path alone: Read is given no assets
         // folder, so whether a file exists is left to CheckReferences.
         j["TutorialPopups"]["Hardcore_1"]["UseImage"] = true;
         j["TutorialPopups"]["Hardcore_1"]["Sprite"] = "../Sprites/Yes.png";
       },
       "/TutorialPopups/Hardcore_1/Sprite: the sprite \"../Sprites/Yes.png\" must not leave the assets folder"},
      {"MissingTutorialPage", [](nlohmann::json& j) { j["TutorialPopups"].erase("Hardcore_2"); },
       "/TutorialPopups/Hardcore_2: missing"},
      {"NotAnObject", [](nlohmann::json& j) { j = nlohmann::json::array(); }, "/: expected an object, found array"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an undamaged asset, so the reported place can only come from its own
    // change.
    nlohmann::json json = Shipped();
    c.damage(json);
    try {
      // Read takes text, so the damaged tree is written out again first. The second argument is
      // the name that the error has to show before the place.
      GameSpecificSettings::Read(json.dump(1), "GameSpecificSettings.json");
      ADD_FAILURE() << "accepted";
    } catch (const GameSettingsError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("GameSpecificSettings.json: ") + c.location), std::string::npos)
          << e.what();
    }
  }
}

TEST(GameSpecificSettings, TextThatIsNotJsonOrAMissingFileIsNamed) {
  try {
    GameSpecificSettings::Read("{\n  \"Multiplier\": [1,\n", "broken.json");
    ADD_FAILURE() << "accepted";
  } catch (const GameSettingsError& e) {
    EXPECT_NE(std::string(e.what()).find("broken.json: line 3"), std::string::npos) << e.what();
  }
  // A file that can't be opened is reported with the same exception type as bad content, so a
  // caller needs one handler for both.
  EXPECT_THROW(GameSpecificSettings::Load(Assets() / "Settings" / "no-such-file.json"), GameSettingsError);
}

// These checks need facts that the asset doesn't hold: the assets folder and the number of levels
// in the progression table. The limit is inclusive: a table exactly as long as the Hardcore unlock
// level is accepted, while level 21 against 20 levels is refused.
TEST(GameSpecificSettings, WhatTheSettingsNameOutsideThemselvesIsChecked) {
  const GameSpecificSettings shipped = GameSpecificSettings::Load(ShippedFile());
  EXPECT_NO_THROW(shipped.CheckReferences(Assets(), 20, "GameSpecificSettings.json"));
  EXPECT_NO_THROW(shipped.CheckReferences(Assets(), shipped.SpecialModes.HardCoreMode.UnlockingRules.MinLevelToUnlock,
                                          "GameSpecificSettings.json"))
      << "the last level of the table may unlock a mode";

  struct Case {
    const char* name;
    std::function<void(GameSpecificSettings&)> change;
    int32_t levelCount;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"ExpertUnlockedBeyondTheTable",
       [](GameSpecificSettings& s) { s.SpecialModes.TimedMode.UnlockingRules.MinLevelToUnlock = 21; }, 20,
       "GameSpecificSettings.json: /SpecialModes/TimedMode/UnlockingRules/MinLevelToUnlock: level 21 is beyond the "
       "progression table's 20 levels"},
      {"HardcoreShownBeyondTheTable",
       [](GameSpecificSettings& s) {
         // The whole rules object is replaced, so both levels are 12 against a table of 11. The
         // error names the level to show, so that one is reported first.
         s.SpecialModes.HardCoreMode.UnlockingRules = {.MinLevelToShow = 12, .MinLevelToUnlock = 12};
       },
       11, "GameSpecificSettings.json: /SpecialModes/HardCoreMode/UnlockingRules/MinLevelToShow: level 12 is beyond"},
      {"TutorialImageNotAFile",
       [](GameSpecificSettings& s) {
         // The path stays inside the assets folder, so only the lookup on disk can refuse it.
         s.TutorialPopups.Normal_2.UseImage = true;
         s.TutorialPopups.Normal_2.Sprite = "Sprites/NoSuchPage.png";
       },
       20,
       "GameSpecificSettings.json: /TutorialPopups/Normal_2/Sprite: the sprite \"Sprites/NoSuchPage.png\" is not a "
       "file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy, so a change doesn't reach the next case.
    GameSpecificSettings settings = shipped;
    c.change(settings);
    try {
      settings.CheckReferences(Assets(), c.levelCount, "GameSpecificSettings.json");
      ADD_FAILURE() << "accepted";
    } catch (const GameSettingsError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
  // An image that is there is fine.
  GameSpecificSettings withImage = shipped;
  withImage.TutorialPopups.Normal_2.UseImage = true;
  withImage.TutorialPopups.Normal_2.Sprite = "Sprites/Yes.png";
  EXPECT_NO_THROW(withImage.CheckReferences(Assets(), 20, "GameSpecificSettings.json"));
}

// Between the keys at 0.25 and 0.75 the colour is mixed by distance: time 0.5 is (0.5 - 0.25) /
// (0.75 - 0.25) = 0.5 of the way, so red, blue and alpha are each 0.5. Before the first key and
// after the last the end colours hold, and a time that isn't a number gives the first key's
// colour.
TEST(ColorGradient, InterpolatesBetweenItsKeysAndHoldsItsEnds) {
  ColorGradient gradient;
  gradient.Keys = {{0.25f, {1, 0, 0, 1}}, {0.75f, {0, 0, 1, 0}}};
  struct Case {
    float time;
    engine::Color expected;
  };
  const std::vector<Case> cases = {{-1.0f, {1, 0, 0, 1}},         {0.0f, {1, 0, 0, 1}},  {0.25f, {1, 0, 0, 1}},
                                   {0.5f, {0.5f, 0, 0.5f, 0.5f}}, {0.75f, {0, 0, 1, 0}}, {2.0f, {0, 0, 1, 0}},
                                   {std::nanf(""), {1, 0, 0, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    const engine::Color color = gradient.Evaluate(c.time);
    EXPECT_FLOAT_EQ(color.r, c.expected.r);
    EXPECT_FLOAT_EQ(color.b, c.expected.b);
    EXPECT_FLOAT_EQ(color.a, c.expected.a);
  }
}

}  // namespace
