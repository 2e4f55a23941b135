#pragma once
// The player's account and preferences as properties: each holds the stored value, publishes
// every change to its subscribers (the current value first), and writes the change back to the
// stored settings at once. Assigning a property its current value publishes and writes nothing.
//
// The store is also the observable of each of its nine value types; subscribing for one type is
// subscribing to that property (pick the side with rx::As<T>(store)).

#include "platform/rx/Rx.hpp"
#include "player_data/user/Models/UserAccount.hpp"
#include "player_data/user/Signals/UserPreferenceValues.hpp"
#include "screen_flow/consent/Models/GdprConsentType.hpp"

namespace User {

class IUserAccountAndPreferencesController
    : public virtual rx::IObservable<::User::UserAccount>,
      public virtual rx::IObservable<::User::MusicToggled>,
      public virtual rx::IObservable<::User::SoundEffectsToggled>,
      public virtual rx::IObservable<::User::VibrationsToggled>,
      public virtual rx::IObservable<::User::ConsecutiveEndGameDays>,
      public virtual rx::IObservable<::Gdpr::GdprConsentType>,
      public virtual rx::IObservable<::User::TotalSessionsCompleted>,
      public virtual rx::IObservable<::User::RateApplicationClicked>,
      public virtual rx::IObservable<::User::RateApplicationLastSubmittedSession> {
 public:
  virtual rx::ReactiveProperty<::User::UserAccount>& UserAccount() = 0;
  virtual rx::ReactiveProperty<::User::MusicToggled>& MusicToggled() = 0;
  virtual rx::ReactiveProperty<::User::SoundEffectsToggled>& SoundEffectsToggled() = 0;
  virtual rx::ReactiveProperty<::User::VibrationsToggled>& VibrationsToggled() = 0;
  virtual rx::ReactiveProperty<::User::ConsecutiveEndGameDays>& ConsecutiveEndGameDays() = 0;
  virtual rx::ReactiveProperty<::Gdpr::GdprConsentType>& GdprConsentType() = 0;
  virtual rx::ReactiveProperty<::User::TotalSessionsCompleted>& TotalSessionsCompleted() = 0;
  virtual rx::ReactiveProperty<::User::RateApplicationClicked>& RateApplicationClicked() = 0;
  virtual rx::ReactiveProperty<::User::RateApplicationLastSubmittedSession>& RateApplicationLastSubmittedSession() = 0;
};

}  // namespace User
