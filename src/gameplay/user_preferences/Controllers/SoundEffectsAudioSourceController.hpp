#pragma once
// The app-wide click sound follows the sound-effects switch and falls silent while an ad is on
// its way, as the music does (MusicAudioSourceController): an interstitial or rewarded-video
// request disables the click source; the ad's result (any outcome, an error included) enables
// it again exactly when the switch is on now; each value of the switch enables or disables it
// at once. A click on any button bound under "Game/MainSoundEffectsButton" plays the click
// source (clip and volume from the scene) when the source is enabled at that moment, and plays
// nothing otherwise. Every subscription, the clicks' too, ends when the container is disposed.

#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "services/velmora_ads/Models/RewardedAdSourceType.hpp"

#include <vector>

namespace engine {
class AudioSource;
class Button;
}  // namespace engine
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

class SoundEffectsAudioSourceController : public Common::Injection::AbstractController {
 public:
  using Contracts = di::Interfaces<>;

  void Inject(di::Injector& in);

 protected:
  void InitializeController() override;

 private:
  engine::AudioSource* audioSource = nullptr;
  std::vector<engine::Button*> buttons;
  ::User::IUserAccountAndPreferencesController* userAccountAndPreferencesController = nullptr;
  AdinCube::IWantToShowInterstitialStream* wantToShowInterstitialStream = nullptr;
  AdinCube::IWantToShowRewardedStream<Ad::RewardedAdSourceType>* wantToShowRewardedStream = nullptr;
  AdinCube::IAdinCubeRewardedResultStream<Ad::RewardedAdSourceType>* rewardedResultStream = nullptr;
  AdinCube::IAdinCubeInterstitialResultStream* interstitialResultStream = nullptr;
};

}  // namespace Velmora::Scripts::UserPreferences
