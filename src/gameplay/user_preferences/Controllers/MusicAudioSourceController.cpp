/*
 * Lets three kinds of event write one source's enabled flag: ad requests clear it, while ad
 * results and switch values set it from the music preference. No record of a running ad is kept,
 * so the latest event wins.
 */
#include "gameplay/user_preferences/Controllers/MusicAudioSourceController.hpp"

#include "gameplay/user_preferences/Helpers/AdSignals.hpp"
#include "platform/engine/media/AudioSource.hpp"
#include "player_data/user/Contracts/IUserAccountAndPreferencesController.hpp"

namespace Velmora::Scripts::UserPreferences {

void MusicAudioSourceController::Inject(di::Injector& in) {
  in(audioSource, "Game/MainMusicAudioSource");
  in(userAccountAndPreferencesController);
  in(wantToShowInterstitialStream);
  in(wantToShowRewardedStream);
  in(rewardedResultStream);
  in(interstitialResultStream);
}

void MusicAudioSourceController::InitializeController() {
  Disposable.Add(AdRequested(*wantToShowInterstitialStream, *wantToShowRewardedStream).Subscribe([this](rx::Unit) {
    audioSource->SetEnabled(false);
  }));
  Disposable.Add(AdAnswered(*rewardedResultStream, *interstitialResultStream).Subscribe([this](rx::Unit) {
    // Reads the switch when the result arrives, so a change made during the ad is respected.
    audioSource->SetEnabled(userAccountAndPreferencesController->MusicToggled().Value().Toggled);
  }));

  // The value delivered on subscribing also gives the source its state at start-up.
  Disposable.Add(rx::As<::User::MusicToggled>(*userAccountAndPreferencesController)
                     .Subscribe([this](const ::User::MusicToggled& music) { audioSource->SetEnabled(music.Toggled); }));
}

}  // namespace Velmora::Scripts::UserPreferences
