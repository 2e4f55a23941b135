#pragma once
// The stored values of the game-mode and statistics store, one type per value, and the two
// mode-switch requests (which carry nothing).
//
// The two switches select the game mode: timed off is Normal, timed on with hoover (the suction
// of balls into open slots) on is Expert, timed on with hoover off is Hardcore.

#include <cstdint>

namespace Velmora::Scripts::UserAdditionalPreferences {

struct TimedModeToggled {
  bool Toggled = false;
  friend bool operator==(const TimedModeToggled&, const TimedModeToggled&) = default;
};

struct HooverModeToggled {
  bool Toggled = false;
  friend bool operator==(const HooverModeToggled&, const HooverModeToggled&) = default;
};

struct UserXP {
  int32_t XPAmount = 0;
  friend bool operator==(const UserXP&, const UserXP&) = default;
};

struct UserTimedModeBestScore {
  int32_t BestScore = 0;
  friend bool operator==(const UserTimedModeBestScore&, const UserTimedModeBestScore&) = default;
};

struct UserHardCoreModeBestScore {
  int32_t BestScore = 0;
  friend bool operator==(const UserHardCoreModeBestScore&, const UserHardCoreModeBestScore&) = default;
};

// Hexagons completed in the Normal mode with suction on.
struct TotalHexagonsCompleted {
  int32_t Total = 0;
  friend bool operator==(const TotalHexagonsCompleted&, const TotalHexagonsCompleted&) = default;
};

struct TutorialNormalCompleted {
  bool Completed = false;
  friend bool operator==(const TutorialNormalCompleted&, const TutorialNormalCompleted&) = default;
};

struct TutorialExpertCompleted {
  bool Completed = false;
  friend bool operator==(const TutorialExpertCompleted&, const TutorialExpertCompleted&) = default;
};

struct TutorialHardCoreCompleted {
  bool Completed = false;
  friend bool operator==(const TutorialHardCoreCompleted&, const TutorialHardCoreCompleted&) = default;
};

struct WantToToggleTimedMode {
  friend bool operator==(const WantToToggleTimedMode&, const WantToToggleTimedMode&) = default;
};

struct WantToToggleHoover {
  friend bool operator==(const WantToToggleHoover&, const WantToToggleHoover&) = default;
};

}  // namespace Velmora::Scripts::UserAdditionalPreferences
