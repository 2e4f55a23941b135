#pragma once
// Requests for the pause menu: each click of the in-game pause button, and each back press on
// the in-game menu while no popup is open (an open popup takes the back key: it closes).

#include "core/reactive/AbstractHotStream.hpp"
#include "gameplay/transitions/Helpers/MenuRequestSources.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/transitions/Streams/MenuRequestStreams.hpp"

namespace engine {
class Button;
}
namespace Transitions {
class ICurrentMenuStateController;
class IWantToBackStream;
}  // namespace Transitions

namespace Velmora::Scripts::Transitions {

class WantToDisplayPauseMenuStream final
    : public Common::Reactive::AbstractHotStream<::Transitions::WantToDisplayMenuParameters>,
      public ::Transitions::IWantToDisplayPauseMenuStream {
 public:
  using Contracts = di::Interfaces<::Transitions::IWantToDisplayPauseMenuStream,
                                   rx::IObservable<::Transitions::WantToDisplayMenuParameters>>;

  void Inject(di::Injector& in);

 protected:
  rx::Observable<::Transitions::WantToDisplayMenuParameters> Describe() override;

 private:
  engine::Button* pauseButton = nullptr;
  ::Transitions::IWantToBackStream* wantToBackStream = nullptr;
  ::Transitions::ICurrentMenuStateController* currentMenuStateController = nullptr;
  MenuRequestSources::PopupController* popupController = nullptr;
  Ad::IInterstitialAllowedService* interstitialAllowedService = nullptr;
};

}  // namespace Velmora::Scripts::Transitions
