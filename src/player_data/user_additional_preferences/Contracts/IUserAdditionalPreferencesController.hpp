#pragma once
// The game-mode switches, experience, best scores, hexagon count and tutorial flags as
// properties: each holds the stored value, publishes every change (the current value first on
// subscription) and writes the change to the stored settings at once. Assigning a property its
// current value publishes and writes nothing.
//
// The store is also the observable of TimedModeToggled, HooverModeToggled and UserXP (subscribing
// for one is subscribing to that property); the other values are reached through their accessors.

#include "platform/rx/Rx.hpp"
#include "player_data/user_additional_preferences/Signals/UserAdditionalPreferencesSignals.hpp"

namespace Velmora::Scripts::UserAdditionalPreferences {

class IUserAdditionalPreferencesController
    : public virtual rx::IObservable<TimedModeToggled>,
      public virtual rx::IObservable<HooverModeToggled>,
      public virtual rx::IObservable<::Velmora::Scripts::UserAdditionalPreferences::UserXP> {
 public:
  virtual rx::ReactiveProperty<TimedModeToggled>& TimedMode() = 0;
  virtual rx::ReactiveProperty<HooverModeToggled>& HooverMode() = 0;
  virtual rx::ReactiveProperty<::Velmora::Scripts::UserAdditionalPreferences::UserXP>& UserXP() = 0;
  virtual rx::ReactiveProperty<::Velmora::Scripts::UserAdditionalPreferences::UserTimedModeBestScore>&
  UserTimedModeBestScore() = 0;
  virtual rx::ReactiveProperty<::Velmora::Scripts::UserAdditionalPreferences::UserHardCoreModeBestScore>&
  UserHardCoreModeBestScore() = 0;
  virtual rx::ReactiveProperty<::Velmora::Scripts::UserAdditionalPreferences::TotalHexagonsCompleted>&
  TotalHexagonsCompleted() = 0;
  virtual rx::ReactiveProperty<::Velmora::Scripts::UserAdditionalPreferences::TutorialNormalCompleted>&
  TutorialNormalCompleted() = 0;
  virtual rx::ReactiveProperty<::Velmora::Scripts::UserAdditionalPreferences::TutorialExpertCompleted>&
  TutorialExpertCompleted() = 0;
  virtual rx::ReactiveProperty<::Velmora::Scripts::UserAdditionalPreferences::TutorialHardCoreCompleted>&
  TutorialHardCoreCompleted() = 0;
};

}  // namespace Velmora::Scripts::UserAdditionalPreferences
