#pragma once
// The game's authored settings: the multiplier colours, the rules that unlock the two special
// modes and the countdown, what a rewarded second chance gives, the texts, icons and colours of
// the game's popups, the eleven tutorial pages and the game's sound clips. Every value comes from
// the asset (assets/Settings/GameSpecificSettings.json); nothing has a default of its own, and
// readers never write it.
//
// Sprites are paths under the assets folder ("Sprites/Yes.png"), sound clips file names in its
// "sounds" folder ("ShootBall.wav"), and a video clip a name the video player stand-in knows.

#include "platform/engine/JsonReader.hpp"
#include "platform/engine/ui/Color.hpp"

#include <glm/vec3.hpp>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::Scripts::Game {

// A colour that changes along 0..1: linear between its keys, the end keys' colours outside them.
// Authored as a non-empty list of keys [{"Time": 0..1, "Color": colour}, ...] in increasing time;
// the settings asset and scene components read it the same way.
struct ColorGradient {
  struct Key {
    float Time = 0.0f;
    engine::Color Color;
  };
  std::vector<Key> Keys;  // at least one, in increasing time

  engine::Color Evaluate(float time) const;
  // Reads an authored gradient (engine::JsonReadError naming the bad member).
  static ColorGradient Read(const engine::JsonReader& value);
};

// Indexed by the multiplier value itself (1 to 5 are used; entry 0 is never read).
struct MultiplierSettings {
  std::vector<engine::Color> MultiplierTextColor;
  std::vector<engine::Color> MultiplierTriangleBaseColor;
};

// Levels counted from 1.
struct SpecialModeUnlockingRules {
  int32_t MinLevelToShow = 0;
  int32_t MinLevelToUnlock = 0;
};

struct TimedMode {
  SpecialModeUnlockingRules UnlockingRules;
  ColorGradient WarningColors;  // evaluated at 1 - seconds left / InitialMaxSeconds
  int32_t InitialMaxSeconds = 0;
  float WarningRatio = 0.0f;  // the fraction of InitialMaxSeconds at or below which the countdown pulses
};

struct HardCoreMode {
  SpecialModeUnlockingRules UnlockingRules;
};

// Both special modes share the countdown settings of TimedMode.
struct SpecialModes {
  Game::TimedMode TimedMode;
  Game::HardCoreMode HardCoreMode;
};

struct ChoicePopupParameters {
  std::string YesIcon;
  glm::vec3 YesIconScale{1.0f};
  engine::Color YesIconColor;
  std::string NoIcon;
  glm::vec3 NoIconScale{1.0f};
  engine::Color NoIconColor;
  std::string AcceptTextKey;
  std::string AcceptTextFallback;
  std::string RejectTextKey;
  std::string RejectTextFallback;
  std::string TitleTextKey;
  std::string TitleTextFallback;
  std::string MainTextKey;
  std::string MainTextFallback;
};

struct ChoicePopups {
  ChoicePopupParameters RewardedLevelingModeSecondChancePopupParameters;
  ChoicePopupParameters RewardedTimedModeSecondChancePopupParameters;
  ChoicePopupParameters ApplicationQuiPopupParameters;
};

struct NotificationPopupParameters {
  std::string ContinueTextKey;
  std::string ContinueTextFallback;
  std::string TitleTextKey;
  std::string TitleTextFallback;
  std::string MainTextKey;
  std::string MainTextFallback;
};

struct NotificationPopups {
  NotificationPopupParameters NoRewardedVideoAvailableParameters;
  NotificationPopupParameters SocialLoginErrorAndroidParameters;
  NotificationPopupParameters SocialLoginErroriOSParameters;
  NotificationPopupParameters SocialLoginErrorGenericParameters;
};

struct TutorialPopupParameters {
  bool UseVideo = false;
  std::string VideoClip;
  bool UseImage = false;
  std::string Sprite;
  bool UseStopWatch = false;
  std::string ContinueTextKey;
  std::string ContinueTextFallback;
  std::string MainTextKey;
  std::string MainTextFallback;
  std::string IndexText;
  std::string OutOfText;
};

// In the order of the tutorial popup types: Normal 1-6, Expert 1-2, Hardcore 1-3.
struct TutorialPopups {
  TutorialPopupParameters Normal_1, Normal_2, Normal_3, Normal_4, Normal_5, Normal_6;
  TutorialPopupParameters Expert_1, Expert_2;
  TutorialPopupParameters Hardcore_1, Hardcore_2, Hardcore_3;
};

struct InGameSounds {
  std::string BallRebound;
  std::string HexagonCompleted;
  std::string NoMoreBalls;
  std::string RechargeBalls;
  std::string RechargeBallsExplode;
  std::string RestoreRopes;
  std::string ShootBall;
  std::string TrapBall;
  std::string GameOver;
  std::string LevelUp;
};

struct GameSpecificSettings {
  MultiplierSettings Multiplier;
  Game::SpecialModes SpecialModes;
  int32_t BallsIncrementPerRewardedVideo = 0;
  int32_t TimeIncrementPerRewardedVideo = 0;
  Game::ChoicePopups ChoicePopups;
  Game::NotificationPopups NotificationPopups;
  Game::TutorialPopups TutorialPopups;
  Game::InGameSounds InGameSounds;

  // The highest multiplier a slot can carry; each multiplier colour list has an entry for 0 to it.
  static constexpr int32_t kHighestMultiplier = 5;

  // Reads and checks the asset's text; `file` names it in errors (GameSettingsError). Besides
  // the shape and types: the countdown lasts at least 1 second, a second chance gives at least
  // 1 ball and 1 second, and a tutorial page that uses a video or an image names one.
  static GameSpecificSettings Read(std::string_view text, const std::string& file);
  // Reads the asset file (GameSettingsError when it cannot be read or used).
  static GameSpecificSettings Load(const std::filesystem::path& file);

  // Checks what the settings name outside themselves (GameSettingsError naming `file` and the
  // field): the special modes' levels lie within the progression table's `levelCount` levels,
  // and each tutorial image is a file under `assetsFolder`.
  void CheckReferences(const std::filesystem::path& assetsFolder, int32_t levelCount, const std::string& file) const;
};

// A settings asset that cannot be used: names the file, the place in it (a line and column for
// text that is not JSON, else a JSON pointer such as /SpecialModes/TimedMode/InitialMaxSeconds;
// none when the file cannot be read) and the problem, as engine::JsonReader reports it.
class GameSettingsError : public std::runtime_error {
 public:
  GameSettingsError(const std::string& file, const std::string& location, const std::string& problem)
      : std::runtime_error(engine::JsonReadError::Message(file, location, problem)) {}
};

}  // namespace Velmora::Scripts::Game
