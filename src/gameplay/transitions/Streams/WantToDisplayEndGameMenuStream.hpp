/*
 * Declares a hot stream of menu requests fed by one trigger and flagged by the interstitial gate.
 * Inject fills the two pointers, then Describe builds the stream from them.
 */
#pragma once
// Requests for the end-game menu: one at each end of a game.

#include "core/reactive/AbstractHotStream.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/transitions/Streams/MenuRequestStreams.hpp"

namespace Transitions {
// Named only, since the class holds just a pointer; the .cpp includes the full type, which the
// conversion to an observable needs.
class IEndGameTriggerStream;
}
namespace Velmora::Scripts::Ad {
class IInterstitialAllowedService;
}

namespace Velmora::Scripts::Transitions {

class WantToDisplayEndGameMenuStream final
    : public Common::Reactive::AbstractHotStream<::Transitions::WantToDisplayMenuParameters>,
      public ::Transitions::IWantToDisplayEndGameMenuStream {
 public:
  using Contracts = di::Interfaces<::Transitions::IWantToDisplayEndGameMenuStream,
                                   rx::IObservable<::Transitions::WantToDisplayMenuParameters>>;

  void Inject(di::Injector& in);

 protected:
  rx::Observable<::Transitions::WantToDisplayMenuParameters> Describe() override;

 private:
  ::Transitions::IEndGameTriggerStream* endGameTriggerStream = nullptr;
  // Not owned, and read again at each trigger through the stream, so it must live as long as the
  // stream does.
  Ad::IInterstitialAllowedService* interstitialAllowedService = nullptr;
};

}  // namespace Velmora::Scripts::Transitions
