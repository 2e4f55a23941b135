#pragma once
// The requests to flip one of the three preference switches, published by the preference buttons
// and applied by the account store. Each carries nothing.

namespace User {

struct WantToToggleMusic {
  friend bool operator==(const WantToToggleMusic&, const WantToToggleMusic&) = default;
};

struct WantToToggleSoundEffects {
  friend bool operator==(const WantToToggleSoundEffects&, const WantToToggleSoundEffects&) = default;
};

struct WantToToggleVibrations {
  friend bool operator==(const WantToToggleVibrations&, const WantToToggleVibrations&) = default;
};

}  // namespace User
