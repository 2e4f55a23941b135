/*
 * Holds the preference properties in memory and ties them to the stored settings through one
 * table. The constructor fills the table, Inject reads the stored values through it, and
 * InitializeController starts the toggles and the writing of changes, in that order. The Subscribe
 * overloads let the controller stand in as the observable of each value type by passing the
 * observer to the matching property.
 */
#include "player_data/user/Controllers/UserAccountAndPreferencesController.hpp"

#include "player_data/user/Helpers/UserIdGenerator.hpp"

namespace User {

// Each row binds a property to its key, its default and the member of the value type that is
// stored. The account row passes a function instead of a value, since a new identifier has no
// fixed default. A new preference needs a row here to be read and saved.
UserAccountAndPreferencesController::UserAccountAndPreferencesController() {
  // In the order in which a first start writes the keys.
  storedProperties.Text(userAccount, UID_KEY, &UserIdGenerator::NewUserId, &::User::UserAccount::UserId)
      .Switch(musicToggled, MUSIC_ENABLED_KEY, true, &::User::MusicToggled::Toggled)
      .Switch(soundEffectsToggled, SFX_ENABLED_KEY, true, &::User::SoundEffectsToggled::Toggled)
      .Switch(vibrationsToggled, VIBRATION_ENABLED_KEY, true, &::User::VibrationsToggled::Toggled)
      .Integer(consecutiveEndGameDays, CONSECUTIVE_ENDGAME_DAYS, 0, &::User::ConsecutiveEndGameDays::Days)
      // Passed on as stored; the consent step decides what to do with a number it does not know.
      .Integer(gdprConsentType, GDPR_CONSENT_KEY, ::Gdpr::ConsentType::None, &::Gdpr::GdprConsentType::ConsentType)
      .Integer(totalSessionsCompleted, TOTAL_SESSIONS_COMPLETED, 0, &::User::TotalSessionsCompleted::GamesCount)
      .Switch(rateApplicationClicked, RATE_APPLICATION_CLICKED_KEY, false, &::User::RateApplicationClicked::Toggled)
      .Integer(rateApplicationLastSubmittedSession, RATE_APPLICATION_LAST_SUBMITTED_SESSION_KEY, 0,
               &::User::RateApplicationLastSubmittedSession::GamesCountIndex);
}

// The values are read here and not in InitializeController, so another controller that is
// initialised earlier already sees the stored values and not the initial ones.
void UserAccountAndPreferencesController::Inject(di::Injector& in) {
  in(settings);
  in(wantToToggleMusic);
  in(wantToToggleSoundEffects);
  in(wantToToggleVibrations);
  // Read needs the store, so without one the properties keep their initial values.
  if (settings != nullptr) storedProperties.Read(*settings);
}

void UserAccountAndPreferencesController::InitializeController() {
  Disposable.Add(rx::Observable<WantToToggleMusic>(*wantToToggleMusic).Subscribe([this](const WantToToggleMusic&) {
    // The request carries no wanted state: the new value is the opposite of the current one, so
    // two requests in a row end where they began.
    musicToggled.SetValue({!musicToggled.Value().Toggled});
  }));
  Disposable.Add(rx::Observable<WantToToggleSoundEffects>(*wantToToggleSoundEffects)
                     .Subscribe([this](const WantToToggleSoundEffects&) {
                       soundEffectsToggled.SetValue({!soundEffectsToggled.Value().Toggled});
                     }));
  Disposable.Add(
      rx::Observable<WantToToggleVibrations>(*wantToToggleVibrations).Subscribe([this](const WantToToggleVibrations&) {
        vibrationsToggled.SetValue({!vibrationsToggled.Value().Toggled});
      }));

  // Uses the same rows that Inject read, and collects its subscriptions in the same Disposable as
  // the toggles above.
  storedProperties.WriteChanges(*settings, Disposable);
}

// The observer's value type alone selects the overload, and so the property; the property then
// sends its current value first.
rx::Subscription UserAccountAndPreferencesController::Subscribe(rx::ObserverPtr<::User::UserAccount> observer) {
  return userAccount.Subscribe(std::move(observer));
}
rx::Subscription UserAccountAndPreferencesController::Subscribe(rx::ObserverPtr<::User::MusicToggled> observer) {
  return musicToggled.Subscribe(std::move(observer));
}
rx::Subscription UserAccountAndPreferencesController::Subscribe(rx::ObserverPtr<::User::SoundEffectsToggled> observer) {
  return soundEffectsToggled.Subscribe(std::move(observer));
}
rx::Subscription UserAccountAndPreferencesController::Subscribe(rx::ObserverPtr<::User::VibrationsToggled> observer) {
  return vibrationsToggled.Subscribe(std::move(observer));
}
rx::Subscription UserAccountAndPreferencesController::Subscribe(
    rx::ObserverPtr<::User::ConsecutiveEndGameDays> observer) {
  return consecutiveEndGameDays.Subscribe(std::move(observer));
}
rx::Subscription UserAccountAndPreferencesController::Subscribe(rx::ObserverPtr<::Gdpr::GdprConsentType> observer) {
  return gdprConsentType.Subscribe(std::move(observer));
}
rx::Subscription UserAccountAndPreferencesController::Subscribe(
    rx::ObserverPtr<::User::TotalSessionsCompleted> observer) {
  return totalSessionsCompleted.Subscribe(std::move(observer));
}
rx::Subscription UserAccountAndPreferencesController::Subscribe(
    rx::ObserverPtr<::User::RateApplicationClicked> observer) {
  return rateApplicationClicked.Subscribe(std::move(observer));
}
rx::Subscription UserAccountAndPreferencesController::Subscribe(
    rx::ObserverPtr<::User::RateApplicationLastSubmittedSession> observer) {
  return rateApplicationLastSubmittedSession.Subscribe(std::move(observer));
}

}  // namespace User
