/*
 * Maps each event of the end-game trigger to a menu request flagged with the gate's answer for the
 * in-game-to-end-game key. Describe dereferences both injected pointers while it builds the
 * stream, so Inject has to run first.
 */
#include "gameplay/transitions/Streams/WantToDisplayEndGameMenuStream.hpp"

#include "gameplay/ads/Contracts/IInterstitialAllowedService.hpp"
#include "gameplay/transitions/Helpers/MenuRequestSources.hpp"
#include "screen_flow/transitions/Services/IEndGameTriggerStream.hpp"
#include "services/velmora_remote_config/Helpers/RemoteConfigKeys.hpp"

namespace Velmora::Scripts::Transitions {

void WantToDisplayEndGameMenuStream::Inject(di::Injector& in) {
  in(endGameTriggerStream);
  in(interstitialAllowedService);
}

rx::Observable<::Transitions::WantToDisplayMenuParameters> WantToDisplayEndGameMenuStream::Describe() {
  // The trigger is used unfiltered: neither the current menu nor an open popup holds a request
  // back here.
  return MenuRequestSources::AskingTheGate(rx::Observable<rx::Unit>(*endGameTriggerStream), *interstitialAllowedService,
                                           RemoteConfig::RemoteConfigKeys::AdInterstitialInGameToEndGameEnabled);
}

}  // namespace Velmora::Scripts::Transitions
