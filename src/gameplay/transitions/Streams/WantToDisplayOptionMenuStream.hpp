/*
 * Declares a hot stream of menu requests with a single button as its source and the interstitial
 * gate as the judge of each request's flag. Inject supplies both, and Describe then joins them
 * into the stream.
 */
#pragma once
// Requests for the options menu: each click of the splash menu's options button.

#include "core/reactive/AbstractHotStream.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/transitions/Streams/MenuRequestStreams.hpp"

namespace engine {
class Button;
}
namespace Velmora::Scripts::Ad {
class IInterstitialAllowedService;
}

namespace Velmora::Scripts::Transitions {

// Contracts lists the menu's own interface and the plain observable of requests, so the one class
// can serve users of either.
class WantToDisplayOptionMenuStream final
    : public Common::Reactive::AbstractHotStream<::Transitions::WantToDisplayMenuParameters>,
      public ::Transitions::IWantToDisplayOptionMenuStream {
 public:
  using Contracts = di::Interfaces<::Transitions::IWantToDisplayOptionMenuStream,
                                   rx::IObservable<::Transitions::WantToDisplayMenuParameters>>;

  void Inject(di::Injector& in);

 protected:
  rx::Observable<::Transitions::WantToDisplayMenuParameters> Describe() override;

 private:
  engine::Button* optionMenuButton = nullptr;
  // Not owned; the built stream keeps using it at each click, so it must outlive the stream.
  Ad::IInterstitialAllowedService* interstitialAllowedService = nullptr;
};

}  // namespace Velmora::Scripts::Transitions
