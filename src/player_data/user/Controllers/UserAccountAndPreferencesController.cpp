#include "player_data/user/Controllers/UserAccountAndPreferencesController.hpp"

#include "core/settings/StoredSettingsHelper.hpp"
#include "platform/log/Log.hpp"
#include "player_data/user/Helpers/UserIdGenerator.hpp"

namespace User {
namespace {

using Common::Settings::StoredSettingsHelper;

// Writes every later value of `property` (not the one it hands over on subscription) and saves.
template <typename T, typename Write>
rx::Subscription WriteChanges(rx::ReactiveProperty<T>& property, Write write) {
  return property.AsObservable().Skip(1).Subscribe([write](const T& value) { write(value); });
}

}  // namespace

void UserAccountAndPreferencesController::Inject(di::Injector& in) {
  in(settings);
  in(wantToToggleMusic);
  in(wantToToggleSoundEffects);
  in(wantToToggleVibrations);
  if (settings != nullptr) ReadStoredValues();
}

void UserAccountAndPreferencesController::ReadStoredValues() {
  storage::ISettingsStore& store = *settings;
  userAccount.SetValue(GetOrCreateUserAccount(store));
  musicToggled.SetValue({GetOrCreateToggledProperty(store, MUSIC_ENABLED_KEY, 1)});
  soundEffectsToggled.SetValue({GetOrCreateToggledProperty(store, SFX_ENABLED_KEY, 1)});
  vibrationsToggled.SetValue({GetOrCreateToggledProperty(store, VIBRATION_ENABLED_KEY, 1)});
  consecutiveEndGameDays.SetValue({GetOrCreateIntProperty(store, CONSECUTIVE_ENDGAME_DAYS, 0)});
  // Passed on as stored; the consent step decides what to do with a number it does not know.
  gdprConsentType.SetValue(
      ::Gdpr::GdprConsentType(static_cast<::Gdpr::ConsentType>(GetOrCreateIntProperty(store, GDPR_CONSENT_KEY, 0))));
  totalSessionsCompleted.SetValue({GetOrCreateIntProperty(store, TOTAL_SESSIONS_COMPLETED, 0)});
  rateApplicationClicked.SetValue({GetOrCreateToggledProperty(store, RATE_APPLICATION_CLICKED_KEY, 0)});
  rateApplicationLastSubmittedSession.SetValue(
      {GetOrCreateIntProperty(store, RATE_APPLICATION_LAST_SUBMITTED_SESSION_KEY, 0)});
}

::User::UserAccount UserAccountAndPreferencesController::GetOrCreateUserAccount(storage::ISettingsStore& store) {
  if (!StoredSettingsHelper::HoldsString(store, UID_KEY)) {
    if (store.HasKey(UID_KEY))
      logging::Warning("Stored setting \"{}\" does not hold a text; a new one is made", UID_KEY);
    StoredSettingsHelper::WriteString(store, UID_KEY, UserIdGenerator::NewUserId());
  }
  return {store.GetString(UID_KEY)};
}

bool UserAccountAndPreferencesController::GetOrCreateToggledProperty(storage::ISettingsStore& store,
                                                                     const std::string& key, int32_t defaultValue) {
  return StoredSettingsHelper::GetOrCreateInt(store, key, defaultValue) == 1;
}

int32_t UserAccountAndPreferencesController::GetOrCreateIntProperty(storage::ISettingsStore& store,
                                                                    const std::string& key, int32_t defaultValue) {
  return StoredSettingsHelper::GetOrCreateInt(store, key, defaultValue);
}

void UserAccountAndPreferencesController::InitializeController() {
  Disposable.Add(rx::Observable<WantToToggleMusic>(*wantToToggleMusic).Subscribe([this](const WantToToggleMusic&) {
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

  storage::ISettingsStore* store = settings;
  Disposable.Add(WriteChanges(userAccount, [store](const ::User::UserAccount& v) {
    StoredSettingsHelper::WriteString(*store, UID_KEY, v.UserId);
  }));
  Disposable.Add(WriteChanges(musicToggled, [store](const ::User::MusicToggled& v) {
    StoredSettingsHelper::WriteBool(*store, MUSIC_ENABLED_KEY, v.Toggled);
  }));
  Disposable.Add(WriteChanges(soundEffectsToggled, [store](const ::User::SoundEffectsToggled& v) {
    StoredSettingsHelper::WriteBool(*store, SFX_ENABLED_KEY, v.Toggled);
  }));
  Disposable.Add(WriteChanges(vibrationsToggled, [store](const ::User::VibrationsToggled& v) {
    StoredSettingsHelper::WriteBool(*store, VIBRATION_ENABLED_KEY, v.Toggled);
  }));
  Disposable.Add(WriteChanges(consecutiveEndGameDays, [store](const ::User::ConsecutiveEndGameDays& v) {
    StoredSettingsHelper::WriteInt(*store, CONSECUTIVE_ENDGAME_DAYS, v.Days);
  }));
  Disposable.Add(WriteChanges(gdprConsentType, [store](const ::Gdpr::GdprConsentType& v) {
    StoredSettingsHelper::WriteInt(*store, GDPR_CONSENT_KEY, static_cast<int32_t>(v.ConsentType));
  }));
  Disposable.Add(WriteChanges(totalSessionsCompleted, [store](const ::User::TotalSessionsCompleted& v) {
    StoredSettingsHelper::WriteInt(*store, TOTAL_SESSIONS_COMPLETED, v.GamesCount);
  }));
  Disposable.Add(WriteChanges(rateApplicationClicked, [store](const ::User::RateApplicationClicked& v) {
    StoredSettingsHelper::WriteBool(*store, RATE_APPLICATION_CLICKED_KEY, v.Toggled);
  }));
  Disposable.Add(
      WriteChanges(rateApplicationLastSubmittedSession, [store](const ::User::RateApplicationLastSubmittedSession& v) {
        StoredSettingsHelper::WriteInt(*store, RATE_APPLICATION_LAST_SUBMITTED_SESSION_KEY, v.GamesCountIndex);
      }));
}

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
