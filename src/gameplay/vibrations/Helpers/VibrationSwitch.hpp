#pragma once
// The player's haptics switch, read when a haptic is about to be triggered (never remembered
// from an earlier moment), so that a change applies from the next event on.

#include "platform/rx/Rx.hpp"
#include "player_data/user/Contracts/IUserAccountAndPreferencesController.hpp"

namespace Velmora::Scripts::Vibrations::VibrationSwitch {

inline bool IsOn(::User::IUserAccountAndPreferencesController& preferences) {
  return preferences.VibrationsToggled().Value().Toggled;
}

// The values of `source` that come while the switch is on.
template <typename T>
rx::Observable<T> WhileOn(rx::Observable<T> source, ::User::IUserAccountAndPreferencesController& preferences) {
  return source.Where([&preferences](const T&) { return IsOn(preferences); });
}

}  // namespace Velmora::Scripts::Vibrations::VibrationSwitch
