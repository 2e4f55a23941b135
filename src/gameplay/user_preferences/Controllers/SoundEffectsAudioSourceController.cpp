/*
 * Lets ad events and the sound-effects switch decide whether one source is enabled, and has button
 * clicks play it. The source's own state is the sole link between the two parts: clicks test it
 * and do not change it, so they need to know nothing of ads or the switch.
 */
#include "gameplay/user_preferences/Controllers/SoundEffectsAudioSourceController.hpp"

#include "gameplay/user_preferences/Helpers/AdSignals.hpp"
#include "platform/engine/media/AudioSource.hpp"
#include "platform/engine/ui/Button.hpp"
#include "player_data/user/Contracts/IUserAccountAndPreferencesController.hpp"

namespace Velmora::Scripts::UserPreferences {

void SoundEffectsAudioSourceController::Inject(di::Injector& in) {
  in(audioSource, "Game/MainSoundEffectsAudioSource");
  // Collects the buttons bound under this name; the loop in InitializeController subscribes to
  // these alone.
  in(buttons, "Game/MainSoundEffectsButton");
  in(userAccountAndPreferencesController);
  in(wantToShowInterstitialStream);
  in(wantToShowRewardedStream);
  in(rewardedResultStream);
  in(interstitialResultStream);
}

void SoundEffectsAudioSourceController::InitializeController() {
  Disposable.Add(AdRequested(*wantToShowInterstitialStream, *wantToShowRewardedStream).Subscribe([this](rx::Unit) {
    audioSource->SetEnabled(false);
  }));
  Disposable.Add(AdAnswered(*rewardedResultStream, *interstitialResultStream).Subscribe([this](rx::Unit) {
    audioSource->SetEnabled(userAccountAndPreferencesController->SoundEffectsToggled().Value().Toggled);
  }));

  Disposable.Add(
      rx::As<::User::SoundEffectsToggled>(*userAccountAndPreferencesController)
          .Subscribe([this](const ::User::SoundEffectsToggled& sounds) { audioSource->SetEnabled(sounds.Toggled); }));

  for (engine::Button* button : buttons)
    Disposable.Add(button->OnClick().Subscribe([this](rx::Unit) {
      // Tested at each click rather than when subscribing, since an ad or the switch may change it
      // in between.
      if (audioSource->IsActiveAndEnabled()) audioSource->Play();
    }));
}

}  // namespace Velmora::Scripts::UserPreferences
