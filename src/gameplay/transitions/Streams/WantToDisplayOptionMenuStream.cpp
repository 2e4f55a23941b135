/*
 * Turns each click of the splash menu's option button into an options menu request, flagged with
 * the gate's answer for the splash-to-options key. Describe uses both injected pointers at once,
 * so Inject comes first.
 */
#include "gameplay/transitions/Streams/WantToDisplayOptionMenuStream.hpp"

#include "gameplay/ads/Contracts/IInterstitialAllowedService.hpp"
#include "gameplay/transitions/Helpers/MenuRequestSources.hpp"
#include "platform/engine/ui/Button.hpp"
#include "services/velmora_remote_config/Helpers/RemoteConfigKeys.hpp"

namespace Velmora::Scripts::Transitions {

void WantToDisplayOptionMenuStream::Inject(di::Injector& in) {
  in(optionMenuButton, "SplashMenu/OptionMenuButton");
  in(interstitialAllowedService);
}

rx::Observable<::Transitions::WantToDisplayMenuParameters> WantToDisplayOptionMenuStream::Describe() {
  // Clicks pass unfiltered, so each one asks the gate, even if the menu is already changing.
  return MenuRequestSources::AskingTheGate(optionMenuButton->OnClick(), *interstitialAllowedService,
                                           RemoteConfig::RemoteConfigKeys::AdInterstitialSplashToOptionsEnabled);
}

}  // namespace Velmora::Scripts::Transitions
