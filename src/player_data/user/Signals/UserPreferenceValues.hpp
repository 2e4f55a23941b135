#pragma once
// The stored preference and counter values of the account store, one type per value so that a
// reader subscribes to exactly the value it follows.

#include <cstdint>

namespace User {

struct MusicToggled {
  bool Toggled = false;
  friend bool operator==(const MusicToggled&, const MusicToggled&) = default;
};

struct SoundEffectsToggled {
  bool Toggled = false;
  friend bool operator==(const SoundEffectsToggled&, const SoundEffectsToggled&) = default;
};

struct VibrationsToggled {
  bool Toggled = false;
  friend bool operator==(const VibrationsToggled&, const VibrationsToggled&) = default;
};

// Calendar days in a row, each directly after the previous one, on which a game was finished.
struct ConsecutiveEndGameDays {
  int32_t Days = 0;
  friend bool operator==(const ConsecutiveEndGameDays&, const ConsecutiveEndGameDays&) = default;
};

// Games finished since the first start.
struct TotalSessionsCompleted {
  int32_t GamesCount = 0;
  friend bool operator==(const TotalSessionsCompleted&, const TotalSessionsCompleted&) = default;
};

// Whether the player's last answer to the rate request was an acceptance.
struct RateApplicationClicked {
  bool Toggled = false;
  friend bool operator==(const RateApplicationClicked&, const RateApplicationClicked&) = default;
};

// The games count at the player's last answer to the rate request (0 when never answered).
struct RateApplicationLastSubmittedSession {
  int32_t GamesCountIndex = 0;
  friend bool operator==(const RateApplicationLastSubmittedSession&,
                         const RateApplicationLastSubmittedSession&) = default;
};

}  // namespace User
