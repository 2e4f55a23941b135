#pragma once
// Requests for the in-game menu: the splash menu's play and mode buttons, the end-game retry
// and next buttons (unless the rate prompt is due: they open it instead), the pause menu's
// resume and retry buttons, any rewarded-video result (the way back from the advertisement
// menu), the back key on the pause or end-game menu, a directly selected level, and the closing
// of the rate prompt that the end-game retry or next button opened. Each carries the
// interstitial flag of its path. Instantiated for the game's rewarded source and level data in
// the .cpp.

#include "core/configuration/Models/ILevelConfiguration.hpp"
#include "core/reactive/AbstractHotStream.hpp"
#include "gameplay/transitions/Helpers/MenuRequestSources.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/transitions/Services/IWantToPlaySelectedLevelStream.hpp"
#include "screen_flow/transitions/Streams/MenuRequestStreams.hpp"
#include "services/ads/Contracts/RewardedContracts.hpp"

namespace engine {
class Button;
}
namespace Transitions {
class ICurrentMenuStateController;
class IWantToBackStream;
}  // namespace Transitions
namespace Velmora::Scripts::RateApplication {
class RateApplicationPopupShouldBeShownController;
}

namespace Velmora::Scripts::Transitions {

template <typename TAdSourceType, typename TLevelConfigData>
class WantToDisplayInGameMenuStream final
    : public Common::Reactive::AbstractHotStream<::Transitions::WantToDisplayMenuParameters>,
      public ::Transitions::IWantToDisplayInGameMenuStream {
 public:
  using Contracts = di::Interfaces<::Transitions::IWantToDisplayInGameMenuStream,
                                   rx::IObservable<::Transitions::WantToDisplayMenuParameters>>;

  void Inject(di::Injector& in);

 protected:
  rx::Observable<::Transitions::WantToDisplayMenuParameters> Describe() override;

 private:
  engine::Button* playButton = nullptr;
  engine::Button* timedModeButton = nullptr;
  engine::Button* hardCoreModeButton = nullptr;
  engine::Button* endGameRetryButton = nullptr;
  engine::Button* endGameNextLevelButton = nullptr;
  engine::Button* pauseRetryButton = nullptr;
  engine::Button* pauseResumeButton = nullptr;
  AdinCube::IAdinCubeRewardedResultStream<TAdSourceType>* adinCubeRewardedResultStream = nullptr;
  ::Transitions::IWantToBackStream* wantToBackStream = nullptr;
  ::Transitions::ICurrentMenuStateController* currentMenuStateController = nullptr;
  ::Transitions::IWantToPlaySelectedLevelStream<TLevelConfigData>* wantToPlaySelectedLevelStream = nullptr;
  Ad::IInterstitialAllowedService* interstitialAllowedService = nullptr;
  RateApplication::RateApplicationPopupShouldBeShownController* rateApplicationPopupShouldBeShownController = nullptr;
  MenuRequestSources::PopupController* popupController = nullptr;
};

}  // namespace Velmora::Scripts::Transitions
