/*
 * Each preference lives in one reactive property, and both ways of reading it, the typed accessor
 * and the Subscribe overload where there is one, lead to that same property. A value the test sets
 * on a field is therefore what the game code reads, and a value the game code writes through an
 * accessor can be read back from the field. Nothing here reads or writes storage, so each new
 * object starts from its field initializers. Bind has to run on a container before code can
 * resolve either contract from it.
 */
#pragma once
// Stand-ins for the two stores of player preferences, each value a property the test sets: the
// account store (sound effects, music, vibrations, ...) and the game-mode store (the timed and
// hoover switches, experience, best scores, ...). Bind() binds both under their contracts.

#include "platform/di/DiContainer.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "player_data/user/Contracts/IUserAccountAndPreferencesController.hpp"
#include "player_data/user_additional_preferences/Contracts/IUserAdditionalPreferencesController.hpp"

namespace testing_support {

// The argument type picks the Subscribe overload: an observer of MusicToggled lands on music, one
// of GdprConsentType on consent. A new preference needs its field, its accessor and, if the
// contract asks for it, its overload, all three on the same property.
struct AccountStoreStandIn final : ::User::IUserAccountAndPreferencesController {
  // An alias names the same type, so the accessors returning P<...>& still match the contract's
  // return type and override it.
  template <typename T>
  using P = rx::ReactiveProperty<T>;

  rx::Subscription Subscribe(rx::ObserverPtr<::User::UserAccount> o) override { return account.Subscribe(o); }
  rx::Subscription Subscribe(rx::ObserverPtr<::User::MusicToggled> o) override { return music.Subscribe(o); }
  rx::Subscription Subscribe(rx::ObserverPtr<::User::SoundEffectsToggled> o) override { return sounds.Subscribe(o); }
  rx::Subscription Subscribe(rx::ObserverPtr<::User::VibrationsToggled> o) override { return vibrations.Subscribe(o); }
  rx::Subscription Subscribe(rx::ObserverPtr<::User::ConsecutiveEndGameDays> o) override { return days.Subscribe(o); }
  rx::Subscription Subscribe(rx::ObserverPtr<::Gdpr::GdprConsentType> o) override { return consent.Subscribe(o); }
  rx::Subscription Subscribe(rx::ObserverPtr<::User::TotalSessionsCompleted> o) override { return games.Subscribe(o); }
  rx::Subscription Subscribe(rx::ObserverPtr<::User::RateApplicationClicked> o) override { return rated.Subscribe(o); }
  rx::Subscription Subscribe(rx::ObserverPtr<::User::RateApplicationLastSubmittedSession> o) override {
    return rateSession.Subscribe(o);
  }
  // The accessors share their names with the value types and hide them inside this class, which is
  // why the types are written with their full namespace throughout.
  P<::User::UserAccount>& UserAccount() override { return account; }
  P<::User::MusicToggled>& MusicToggled() override { return music; }
  P<::User::SoundEffectsToggled>& SoundEffectsToggled() override { return sounds; }
  P<::User::VibrationsToggled>& VibrationsToggled() override { return vibrations; }
  P<::User::ConsecutiveEndGameDays>& ConsecutiveEndGameDays() override { return days; }
  P<::Gdpr::GdprConsentType>& GdprConsentType() override { return consent; }
  P<::User::TotalSessionsCompleted>& TotalSessionsCompleted() override { return games; }
  P<::User::RateApplicationClicked>& RateApplicationClicked() override { return rated; }
  P<::User::RateApplicationLastSubmittedSession>& RateApplicationLastSubmittedSession() override { return rateSession; }

  P<::User::UserAccount> account{{}};
  // The inner braces build the value and the outer ones the property. Music, sounds and vibrations
  // start switched on, so a test of the muted case has to switch them off itself.
  P<::User::MusicToggled> music{{true}};
  P<::User::SoundEffectsToggled> sounds{{true}};
  P<::User::VibrationsToggled> vibrations{{true}};
  P<::User::ConsecutiveEndGameDays> days{{}};
  P<::Gdpr::GdprConsentType> consent{{}};
  P<::User::TotalSessionsCompleted> games{{}};
  P<::User::RateApplicationClicked> rated{{}};
  P<::User::RateApplicationLastSubmittedSession> rateSession{{}};
};

// Only the timed switch, the hoover switch and the experience have a Subscribe overload here; the
// best scores, hexagons and tutorial flags are reached through their accessors alone.
struct GameModesStandIn final : ::Velmora::Scripts::UserAdditionalPreferences::IUserAdditionalPreferencesController {
  template <typename T>
  using P = rx::ReactiveProperty<T>;
  using TimedModeToggled = ::Velmora::Scripts::UserAdditionalPreferences::TimedModeToggled;
  using HooverModeToggled = ::Velmora::Scripts::UserAdditionalPreferences::HooverModeToggled;
  using UserXPValue = ::Velmora::Scripts::UserAdditionalPreferences::UserXP;
  using TimedBest = ::Velmora::Scripts::UserAdditionalPreferences::UserTimedModeBestScore;
  using HardCoreBest = ::Velmora::Scripts::UserAdditionalPreferences::UserHardCoreModeBestScore;
  using Hexagons = ::Velmora::Scripts::UserAdditionalPreferences::TotalHexagonsCompleted;
  using NormalTutorial = ::Velmora::Scripts::UserAdditionalPreferences::TutorialNormalCompleted;
  using ExpertTutorial = ::Velmora::Scripts::UserAdditionalPreferences::TutorialExpertCompleted;
  using HardCoreTutorial = ::Velmora::Scripts::UserAdditionalPreferences::TutorialHardCoreCompleted;

  rx::Subscription Subscribe(rx::ObserverPtr<TimedModeToggled> o) override { return timed.Subscribe(o); }
  rx::Subscription Subscribe(rx::ObserverPtr<HooverModeToggled> o) override { return hoover.Subscribe(o); }
  rx::Subscription Subscribe(rx::ObserverPtr<UserXPValue> o) override { return xp.Subscribe(o); }
  P<TimedModeToggled>& TimedMode() override { return timed; }
  P<HooverModeToggled>& HooverMode() override { return hoover; }
  // The alias for the value is UserXPValue because a class can't have both a type alias and a
  // method called UserXP.
  P<UserXPValue>& UserXP() override { return xp; }
  P<TimedBest>& UserTimedModeBestScore() override { return timedBest; }
  P<HardCoreBest>& UserHardCoreModeBestScore() override { return hardCoreBest; }
  P<Hexagons>& TotalHexagonsCompleted() override { return hexagons; }
  P<NormalTutorial>& TutorialNormalCompleted() override { return normalTutorial; }
  P<ExpertTutorial>& TutorialExpertCompleted() override { return expertTutorial; }
  P<HardCoreTutorial>& TutorialHardCoreCompleted() override { return hardCoreTutorial; }

  // Normal: timed off; Expert: timed and hoover on; Hardcore: timed on, hoover off.
  void Set(bool timedOn, bool hooverOn) {
    // The two switches change one after the other, not as a pair. From the starting values,
    // Set(true, false) for Hardcore passes through timed on with hoover still on, which is Expert,
    // until the next line runs.
    timed.SetValue({timedOn});
    hoover.SetValue({hooverOn});
  }

  // Timed off means a new object starts in Normal mode, although hoover starts on.
  P<TimedModeToggled> timed{{false}};
  P<HooverModeToggled> hoover{{true}};
  P<UserXPValue> xp{{0}};
  P<TimedBest> timedBest{{0}};
  P<HardCoreBest> hardCoreBest{{0}};
  P<Hexagons> hexagons{{0}};
  P<NormalTutorial> normalTutorial{{false}};
  P<ExpertTutorial> expertTutorial{{false}};
  P<HardCoreTutorial> hardCoreTutorial{{false}};
};

struct PreferenceStoresStandIn {
  AccountStoreStandIn account;
  GameModesStandIn modes;

  void Bind(di::DiContainer& c) {
    // With bindSelf off each store is bound under its interface and not its own type; the test
    // reaches the fields through account and modes.
    c.BindInstance(account, di::Interfaces<::User::IUserAccountAndPreferencesController>{}, {.bindSelf = false});
    c.BindInstance(
        modes, di::Interfaces<::Velmora::Scripts::UserAdditionalPreferences::IUserAdditionalPreferencesController>{},
        {.bindSelf = false});
  }
};

}  // namespace testing_support
