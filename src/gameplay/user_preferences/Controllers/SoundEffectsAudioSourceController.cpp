#include "gameplay/user_preferences/Controllers/SoundEffectsAudioSourceController.hpp"

#include "contracts/ads/Contracts/InterstitialContracts.hpp"
#include "platform/engine/media/AudioSource.hpp"
#include "platform/engine/ui/Button.hpp"
#include "player_data/user/Contracts/IUserAccountAndPreferencesController.hpp"
#include "services/ads/Contracts/RewardedContracts.hpp"
#include "services/ads/Contracts/ToImplementContracts.hpp"

namespace Velmora::Scripts::UserPreferences {

using RewardedResult = AdinCube::AdinCubeRewardedResult<Ad::RewardedAdSourceType>;

void SoundEffectsAudioSourceController::Inject(di::Injector& in) {
  in(audioSource, "Game/MainSoundEffectsAudioSource");
  in(buttons, "Game/MainSoundEffectsButton");
  in(userAccountAndPreferencesController);
  in(wantToShowInterstitialStream);
  in(wantToShowRewardedStream);
  in(rewardedResultStream);
  in(interstitialResultStream);
}

void SoundEffectsAudioSourceController::InitializeController() {
  const rx::Observable<rx::Unit> adRequested =
      rx::Observable<rx::Unit>(*wantToShowInterstitialStream)
          .Merge(
              rx::Observable<Ad::RewardedAdSourceType>(*wantToShowRewardedStream).Select([](Ad::RewardedAdSourceType) {
                return rx::Unit{};
              }));
  Disposable.Add(adRequested.Subscribe([this](rx::Unit) { audioSource->SetEnabled(false); }));

  const rx::Observable<rx::Unit> adAnswered =
      rx::Observable<RewardedResult>(*rewardedResultStream)
          .Select([](const RewardedResult&) { return rx::Unit{}; })
          .Merge(rx::Observable<AdinCube::AdinCubeInterstitialResultType>(*interstitialResultStream)
                     .Select([](AdinCube::AdinCubeInterstitialResultType) { return rx::Unit{}; }));
  Disposable.Add(adAnswered.Subscribe([this](rx::Unit) {
    audioSource->SetEnabled(userAccountAndPreferencesController->SoundEffectsToggled().Value().Toggled);
  }));

  Disposable.Add(
      rx::As<::User::SoundEffectsToggled>(*userAccountAndPreferencesController)
          .Subscribe([this](const ::User::SoundEffectsToggled& sounds) { audioSource->SetEnabled(sounds.Toggled); }));

  for (engine::Button* button : buttons)
    Disposable.Add(button->OnClick().Subscribe([this](rx::Unit) {
      if (audioSource->IsActiveAndEnabled()) audioSource->Play();
    }));
}

}  // namespace Velmora::Scripts::UserPreferences
