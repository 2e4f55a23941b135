#pragma once
// The app-wide music follows the music switch and falls silent while an ad is on its way: an
// interstitial or rewarded-video request disables the music source; the ad's result (whatever
// its outcome, an error included) enables it again exactly when the switch is on now; each value
// of the switch (the stored one at once, then every change, during an ad too) enables or
// disables it at once. A disabled source is silent; enabled again, it plays its loop (the
// scene sets its clip, looping and playing on enable). The ad layer answers every request with
// exactly one result, so the music never stays off after an ad.

#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "services/velmora_ads/Models/RewardedAdSourceType.hpp"

namespace engine {
class AudioSource;
}
namespace User {
class IUserAccountAndPreferencesController;
}
namespace AdinCube {
class IWantToShowInterstitialStream;
class IAdinCubeInterstitialResultStream;
template <typename TSourceInfo>
class IWantToShowRewardedStream;
template <typename TSourceInfo>
class IAdinCubeRewardedResultStream;
}  // namespace AdinCube

namespace Velmora::Scripts::UserPreferences {

class MusicAudioSourceController : public Common::Injection::AbstractController {
 public:
  using Contracts = di::Interfaces<>;

  void Inject(di::Injector& in);

 protected:
  void InitializeController() override;

 private:
  engine::AudioSource* audioSource = nullptr;
  ::User::IUserAccountAndPreferencesController* userAccountAndPreferencesController = nullptr;
  AdinCube::IWantToShowInterstitialStream* wantToShowInterstitialStream = nullptr;
  AdinCube::IWantToShowRewardedStream<Ad::RewardedAdSourceType>* wantToShowRewardedStream = nullptr;
  AdinCube::IAdinCubeRewardedResultStream<Ad::RewardedAdSourceType>* rewardedResultStream = nullptr;
  AdinCube::IAdinCubeInterstitialResultStream* interstitialResultStream = nullptr;
};

}  // namespace Velmora::Scripts::UserPreferences
