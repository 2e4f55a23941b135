#include "gameplay/user_preferences/Controllers/MusicAudioSourceController.hpp"

#include "contracts/ads/Contracts/InterstitialContracts.hpp"
#include "platform/engine/media/AudioSource.hpp"
#include "player_data/user/Contracts/IUserAccountAndPreferencesController.hpp"
#include "services/ads/Contracts/RewardedContracts.hpp"
#include "services/ads/Contracts/ToImplementContracts.hpp"

namespace Velmora::Scripts::UserPreferences {

using RewardedResult = AdinCube::AdinCubeRewardedResult<Ad::RewardedAdSourceType>;

void MusicAudioSourceController::Inject(di::Injector& in) {
  in(audioSource, "Game/MainMusicAudioSource");
  in(userAccountAndPreferencesController);
  in(wantToShowInterstitialStream);
  in(wantToShowRewardedStream);
  in(rewardedResultStream);
  in(interstitialResultStream);
}

void MusicAudioSourceController::InitializeController() {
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
    audioSource->SetEnabled(userAccountAndPreferencesController->MusicToggled().Value().Toggled);
  }));

  Disposable.Add(rx::As<::User::MusicToggled>(*userAccountAndPreferencesController)
                     .Subscribe([this](const ::User::MusicToggled& music) { audioSource->SetEnabled(music.Toggled); }));
}

}  // namespace Velmora::Scripts::UserPreferences
