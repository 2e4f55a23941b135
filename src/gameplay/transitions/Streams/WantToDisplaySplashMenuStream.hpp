#pragma once
// Requests for the splash menu: the end of start-up, the home buttons of the in-game, end-game,
// options, pause and level menus, the back key on the options menu with no popup, and the
// closing of the rate prompt that the end-game home button opened instead while the prompt
// was due. Each carries the interstitial flag of its path.

#include "core/reactive/AbstractHotStream.hpp"
#include "gameplay/transitions/Helpers/MenuRequestSources.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/transitions/Streams/MenuRequestStreams.hpp"

namespace engine {
class Button;
}
namespace Loading {
class ILoadingCompletedStream;
}
namespace Transitions {
class ICurrentMenuStateController;
class IWantToBackStream;
}  // namespace Transitions
namespace Velmora::Scripts::RateApplication {
class RateApplicationPopupShouldBeShownController;
}

namespace Velmora::Scripts::Transitions {

class WantToDisplaySplashMenuStream final
    : public Common::Reactive::AbstractHotStream<::Transitions::WantToDisplayMenuParameters>,
      public ::Transitions::IWantToDisplaySplashMenuStream {
 public:
  using Contracts = di::Interfaces<::Transitions::IWantToDisplaySplashMenuStream,
                                   rx::IObservable<::Transitions::WantToDisplayMenuParameters>>;

  void Inject(di::Injector& in);

 protected:
  rx::Observable<::Transitions::WantToDisplayMenuParameters> Describe() override;

 private:
  engine::Button* inGameMenuHomeButton = nullptr;
  engine::Button* endGameMenuHomeButton = nullptr;
  engine::Button* optionsMenuHomeButton = nullptr;
  engine::Button* levelMenuHomeButton = nullptr;
  engine::Button* pauseMenuHomeButton = nullptr;
  Loading::ILoadingCompletedStream* loadingCompletedStream = nullptr;
  ::Transitions::ICurrentMenuStateController* currentMenuStateController = nullptr;
  ::Transitions::IWantToBackStream* wantToBackStream = nullptr;
  MenuRequestSources::PopupController* popupController = nullptr;
  Ad::IInterstitialAllowedService* interstitialAllowedService = nullptr;
  RateApplication::RateApplicationPopupShouldBeShownController* rateApplicationPopupShouldBeShownController = nullptr;
};

}  // namespace Velmora::Scripts::Transitions
