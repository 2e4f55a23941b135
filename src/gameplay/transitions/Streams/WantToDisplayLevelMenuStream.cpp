/*
 * Turns each click of the splash menu's level button into a level menu request, flagged with the
 * gate's answer for the splash-to-level key. Inject must run before Describe, which reads the
 * button's click stream.
 */
#include "gameplay/transitions/Streams/WantToDisplayLevelMenuStream.hpp"

#include "gameplay/ads/Contracts/IInterstitialAllowedService.hpp"
#include "gameplay/transitions/Helpers/MenuRequestSources.hpp"
#include "platform/engine/ui/Button.hpp"
#include "services/velmora_remote_config/Helpers/RemoteConfigKeys.hpp"

namespace Velmora::Scripts::Transitions {

void WantToDisplayLevelMenuStream::Inject(di::Injector& in) {
  // The id tells this button from the others of type engine::Button, so it has to match the one it
  // is bound under.
  in(levelMenuButton, "SplashMenu/LevelMenuButton");
  in(interstitialAllowedService);
}

rx::Observable<::Transitions::WantToDisplayMenuParameters> WantToDisplayLevelMenuStream::Describe() {
  return MenuRequestSources::AskingTheGate(levelMenuButton->OnClick(), *interstitialAllowedService,
                                           RemoteConfig::RemoteConfigKeys::AdInterstitialSplashToLevelEnabled);
}

}  // namespace Velmora::Scripts::Transitions
