// The experience display of the shipped main scene: the level numbers, the experience counting
// up, the bars, and the level-up effect when the experience crosses into another level.

#include "gameplay/leveling/Controllers/LevelingModeUIController.hpp"
#include "gameplay/leveling/Controllers/ProgressionController.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/anim/Animator.hpp"
#include "platform/engine/media/AudioSource.hpp"
#include "platform/engine/media/ParticleSystem.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "player_data/user_additional_preferences/Contracts/IUserAdditionalPreferencesController.hpp"
#include "support/PlayerDevice.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using testing_support::GameHarness;
using testing_support::PlayerDevice;
using Velmora::Scripts::LevelingMode::ProgressionController;
using Velmora::Scripts::UserAdditionalPreferences::IUserAdditionalPreferencesController;
using Velmora::Scripts::UserAdditionalPreferences::TimedModeToggled;
using Velmora::Scripts::UserAdditionalPreferences::UserXP;

// Loads the main scene in English for each test and offers short ways to set the experience and
// read the labels and bars. The constructor's body may use the device and the game declared at the
// end, since members are built before it runs.
class LevelingDisplay : public ::testing::Test {
 protected:
  LevelingDisplay() {
    device.Attach(game);
    // Set before the scene loads, so that the language of the machine does not decide how the
    // digits are grouped.
    game.runtime().application().SetLanguageOverride("en_US");
    game.LoadScene("Main");
    game.AdvanceRealTime(0.5);
  }
  std::string TextOf(const std::string& id) { return game.Resolve<engine::Text>(id).GetText(); }
  void SetXP(int32_t xp) { game.Resolve<IUserAdditionalPreferencesController>().UserXP().SetValue(UserXP{xp}); }
  // The bar is filled by moving its right anchor, so this is the filled share of the width: 0.25
  // is a quarter.
  float Bar(const std::string& prefix) {
    return game.Resolve<engine::RectTransform>(prefix + "/CurrentLevelXPBarForeground").anchorMax.x;
  }

  // Declared before the game, which is given a pointer into it: members are destroyed in reverse
  // order, so the container outlives its user.
  PlayerDevice device;
  GameHarness game{{.projectContainer = &device.project}};
};

TEST_F(LevelingDisplay, ANewPlayerSeesTheFirstLevelAndNoExperience) {
  EXPECT_EQ(TextOf("Game/LevelingMode/CurrentLevelXPBar/LevelStartText"), "1");
  EXPECT_EQ(TextOf("Game/LevelingMode/CurrentLevelXPBar/LevelEndText"), "2");
  EXPECT_EQ(TextOf("EndGame/LevelingMode/CurrentLevelXPBar/LevelStartText"), "1");
  EXPECT_EQ(TextOf("Game/LevelingMode/CurrentUserXPText"), "0");
  const auto& first = game.Resolve<ProgressionController>().UserCurrentLevelInformation.Value();
  // The expected share is (xp - start + 100) / (end - start + 100). With no experience gained in
  // the level this leaves 100 above the line, so a level 400 wide starts at 100 / 500 = 0.2 and
  // the bar is not empty.
  EXPECT_FLOAT_EQ(Bar("Game/LevelingMode"), 100.0f / static_cast<float>(first.XPAmountEnd - first.XPAmountStart + 100));
  for (const auto& line : game.log().Texts(logging::Level::Error)) ADD_FAILURE() << line;
}

TEST_F(LevelingDisplay, CrossingIntoTheNextLevelPlaysTheLevelUpAndSettlesTheBar) {
  const auto& levels = game.Resolve<ProgressionController>().LevelInformations();
  // A third level must exist for the end label to read "3"; in the last level that label is a
  // dash.
  ASSERT_GE(levels.size(), 3u);
  // 50 points into the second level, so the expected bar differs from the one at the start of the
  // level.
  const int32_t xp = levels[1].XPAmountStart + 50;
  SetXP(xp);
  // The end-game labels change at once; the in-game bar fills and empties before the effect.
  EXPECT_EQ(TextOf("EndGame/LevelingMode/CurrentLevelXPBar/LevelStartText"), "2");
  EXPECT_EQ(TextOf("EndGame/LevelingMode/CurrentLevelXPBar/LevelEndText"), "3");
  EXPECT_EQ(TextOf("Game/LevelingMode/CurrentLevelXPBar/LevelStartText"), "2");
  EXPECT_TRUE(game.Resolve<Velmora::Scripts::LevelingMode::LevelingModeUIController>().BarLocked());
  auto& left = game.Resolve<engine::ParticleSystem>("Game/LevelingMode/CurrentLevelXPBarLeftParticleSystem");
  // No time has passed yet: the lock is already on, but the effect must wait for the bar's
  // movement.
  EXPECT_FALSE(left.IsPlaying());

  // Long enough for the locked phase to end; the particles, the sound and the text animation have
  // then all started.
  game.AdvanceRealTime(0.7);
  EXPECT_TRUE(left.IsPlaying());
  EXPECT_EQ(game.Resolve<engine::AudioSource>("Game/GameEventAudioSource").Clip(), "LevelUp.wav");
  EXPECT_TRUE(game.Resolve<engine::Animator>("Game/LevelingMode/CurrentUserXPText").IsInState("LevelUp"));
  EXPECT_FALSE(game.Resolve<Velmora::Scripts::LevelingMode::LevelingModeUIController>().BarLocked());

  game.AdvanceRealTime(1.0);
  // For a level from 500 to 900 and 550 points this gives (50 + 100) / (400 + 100) = 0.3.
  const float progress = static_cast<float>(xp - levels[1].XPAmountStart + 100) /
                         static_cast<float>(levels[1].XPAmountEnd - levels[1].XPAmountStart + 100);
  EXPECT_NEAR(Bar("Game/LevelingMode"), progress, 1e-5f);
  EXPECT_NEAR(Bar("EndGame/LevelingMode"), progress, 1e-5f);
  // In the player's language (English here): digits grouped by three.
  std::string shown = std::to_string(xp);
  // Commas go in from the right, so the positions still to come stay valid: 1234567 becomes
  // 1234,567 and then 1,234,567. A number of three digits gets none.
  for (int at = static_cast<int>(shown.size()) - 3; at > 0; at -= 3) shown.insert(static_cast<std::size_t>(at), ",");
  EXPECT_EQ(TextOf("Game/LevelingMode/CurrentUserXPText"), shown) << "counted up within a second";
  EXPECT_EQ(TextOf("EndGame/LevelingMode/CurrentUserXPText"), shown);
}

TEST_F(LevelingDisplay, ALevelChangeWhileTheGameTimeStandsStillStillPlaysTheLevelUp) {
  // Outside a game the game's time may stand still; the level-up runs on real time.
  game.runtime().time().SetTimeScale(0.0);
  const auto& levels = game.Resolve<ProgressionController>().LevelInformations();
  ASSERT_GE(levels.size(), 2u);
  // Exactly the first point of the second level: reaching the boundary already counts as crossing
  // it.
  SetXP(levels[1].XPAmountStart);
  auto& controller = game.Resolve<Velmora::Scripts::LevelingMode::LevelingModeUIController>();
  EXPECT_TRUE(controller.BarLocked());

  game.AdvanceRealTime(0.7);
  EXPECT_FALSE(controller.BarLocked()) << "the bar stays locked while the game's time stands still";
  EXPECT_TRUE(
      game.Resolve<engine::ParticleSystem>("Game/LevelingMode/CurrentLevelXPBarLeftParticleSystem").IsPlaying());
  game.AdvanceRealTime(0.5);
  // The experience equals the level's start, so only the added 100 is left above the line.
  const float progress = 100.0f / static_cast<float>(levels[1].XPAmountEnd - levels[1].XPAmountStart + 100);
  EXPECT_NEAR(Bar("Game/LevelingMode"), progress, 1e-5f);
  EXPECT_NEAR(Bar("EndGame/LevelingMode"), progress, 1e-5f);
}

TEST_F(LevelingDisplay, TheLastLevelHasNoNextNumberAndTheTimedModesHideTheHeaders) {
  // The largest 32-bit value, which the test takes to lie in the last level whatever the table
  // holds.
  SetXP(std::numeric_limits<int32_t>::max());
  EXPECT_EQ(TextOf("EndGame/LevelingMode/CurrentLevelXPBar/LevelEndText"), "-");
  game.AdvanceRealTime(1.5);
  EXPECT_EQ(TextOf("Game/LevelingMode/CurrentUserXPText"), "2,147,483,647");

  auto& store = game.Resolve<IUserAdditionalPreferencesController>();
  // The headers are checked without stepping a frame, so they have to follow the stored mode at
  // once.
  store.TimedMode().SetValue(TimedModeToggled{true});
  EXPECT_FALSE(game.runtime().Find("InGameMenu/Canvas/AnimationRoot/LevelingHeader")->ActiveSelf());
  EXPECT_FALSE(game.runtime().Find("EndGameMenu/Canvas/AnimationRoot/RootCanvasGroup/LevelingHeader")->ActiveSelf());
  store.TimedMode().SetValue(TimedModeToggled{false});
  EXPECT_TRUE(game.runtime().Find("InGameMenu/Canvas/AnimationRoot/LevelingHeader")->ActiveSelf());
}

}  // namespace
