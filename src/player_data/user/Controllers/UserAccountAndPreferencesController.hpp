#pragma once
// The player's account and preferences, kept in the stored settings (see the contract).
//
// The stored values are read when the container injects the store, before any controller is
// initialised, so every key exists with its default as soon as the container has started; a
// missing key, or one that holds a value of another type, is written with its default then (a
// new identifier for the account). From initialisation on, each toggle request flips its switch
// and every change of a property is written under its key and saved at once. The keys, their
// defaults and stored forms are the one table in the constructor.

#include "core/injection/AbstractController.hpp"
#include "core/settings/StoredPropertyTable.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/storage/ISettingsStore.hpp"
#include "player_data/user/Contracts/IUserAccountAndPreferencesController.hpp"
#include "player_data/user/Signals/PreferenceToggleSignals.hpp"

namespace User {

class UserAccountAndPreferencesController : public Common::Injection::AbstractController,
                                            public IUserAccountAndPreferencesController {
 public:
  using Contracts =
      di::Interfaces<IUserAccountAndPreferencesController, rx::IObservable<::User::UserAccount>,
                     rx::IObservable<::User::MusicToggled>, rx::IObservable<::User::SoundEffectsToggled>,
                     rx::IObservable<::User::VibrationsToggled>, rx::IObservable<::User::ConsecutiveEndGameDays>,
                     rx::IObservable<::Gdpr::GdprConsentType>, rx::IObservable<::User::TotalSessionsCompleted>,
                     rx::IObservable<::User::RateApplicationClicked>,
                     rx::IObservable<::User::RateApplicationLastSubmittedSession>>;

  static constexpr const char* UID_KEY = "uid";
  static constexpr const char* MUSIC_ENABLED_KEY = "music_enabled";
  static constexpr const char* SFX_ENABLED_KEY = "sfx_enabled";
  static constexpr const char* VIBRATION_ENABLED_KEY = "vibrations_enabled";
  static constexpr const char* CONSECUTIVE_ENDGAME_DAYS = "retention_consecutive_endgame_days";
  static constexpr const char* GDPR_CONSENT_KEY = "gdpr_consent_type";
  static constexpr const char* TOTAL_SESSIONS_COMPLETED = "total_sessions_completed";
  static constexpr const char* RATE_APPLICATION_CLICKED_KEY = "rate_application_clicked";
  static constexpr const char* RATE_APPLICATION_LAST_SUBMITTED_SESSION_KEY = "rate_application_last_submitted_session";

  UserAccountAndPreferencesController();

  void Inject(di::Injector& in);

  rx::ReactiveProperty<::User::UserAccount>& UserAccount() override { return userAccount; }
  rx::ReactiveProperty<::User::MusicToggled>& MusicToggled() override { return musicToggled; }
  rx::ReactiveProperty<::User::SoundEffectsToggled>& SoundEffectsToggled() override { return soundEffectsToggled; }
  rx::ReactiveProperty<::User::VibrationsToggled>& VibrationsToggled() override { return vibrationsToggled; }
  rx::ReactiveProperty<::User::ConsecutiveEndGameDays>& ConsecutiveEndGameDays() override {
    return consecutiveEndGameDays;
  }
  rx::ReactiveProperty<::Gdpr::GdprConsentType>& GdprConsentType() override { return gdprConsentType; }
  rx::ReactiveProperty<::User::TotalSessionsCompleted>& TotalSessionsCompleted() override {
    return totalSessionsCompleted;
  }
  rx::ReactiveProperty<::User::RateApplicationClicked>& RateApplicationClicked() override {
    return rateApplicationClicked;
  }
  rx::ReactiveProperty<::User::RateApplicationLastSubmittedSession>& RateApplicationLastSubmittedSession() override {
    return rateApplicationLastSubmittedSession;
  }

  rx::Subscription Subscribe(rx::ObserverPtr<::User::UserAccount> observer) override;
  rx::Subscription Subscribe(rx::ObserverPtr<::User::MusicToggled> observer) override;
  rx::Subscription Subscribe(rx::ObserverPtr<::User::SoundEffectsToggled> observer) override;
  rx::Subscription Subscribe(rx::ObserverPtr<::User::VibrationsToggled> observer) override;
  rx::Subscription Subscribe(rx::ObserverPtr<::User::ConsecutiveEndGameDays> observer) override;
  rx::Subscription Subscribe(rx::ObserverPtr<::Gdpr::GdprConsentType> observer) override;
  rx::Subscription Subscribe(rx::ObserverPtr<::User::TotalSessionsCompleted> observer) override;
  rx::Subscription Subscribe(rx::ObserverPtr<::User::RateApplicationClicked> observer) override;
  rx::Subscription Subscribe(rx::ObserverPtr<::User::RateApplicationLastSubmittedSession> observer) override;

 protected:
  void InitializeController() override;

 private:
  storage::ISettingsStore* settings = nullptr;
  rx::IObservable<WantToToggleMusic>* wantToToggleMusic = nullptr;
  rx::IObservable<WantToToggleSoundEffects>* wantToToggleSoundEffects = nullptr;
  rx::IObservable<WantToToggleVibrations>* wantToToggleVibrations = nullptr;

  rx::ReactiveProperty<::User::UserAccount> userAccount;
  rx::ReactiveProperty<::User::MusicToggled> musicToggled;
  rx::ReactiveProperty<::User::SoundEffectsToggled> soundEffectsToggled;
  rx::ReactiveProperty<::User::VibrationsToggled> vibrationsToggled;
  rx::ReactiveProperty<::User::ConsecutiveEndGameDays> consecutiveEndGameDays;
  rx::ReactiveProperty<::Gdpr::GdprConsentType> gdprConsentType;
  rx::ReactiveProperty<::User::TotalSessionsCompleted> totalSessionsCompleted;
  rx::ReactiveProperty<::User::RateApplicationClicked> rateApplicationClicked;
  rx::ReactiveProperty<::User::RateApplicationLastSubmittedSession> rateApplicationLastSubmittedSession;
  // Every property above with its key, default and stored form; declared after them, as it
  // refers to them.
  Common::Settings::StoredPropertyTable storedProperties;
};

}  // namespace User
