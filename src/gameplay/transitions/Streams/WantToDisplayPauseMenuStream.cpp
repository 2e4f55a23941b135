/*
 * Merges two sources of pause requests, the pause button and the back key, both judged by the gate
 * under the in-game-to-pause key. Button clicks pass as they are, while back presses pass only on
 * the in-game menu with the popup layer closed. Inject must fill the pointers before Describe
 * runs.
 */
#include "gameplay/transitions/Streams/WantToDisplayPauseMenuStream.hpp"

#include "gameplay/ads/Contracts/IInterstitialAllowedService.hpp"
#include "platform/engine/ui/Button.hpp"
#include "screen_flow/transitions/Contracts/MenuStateContracts.hpp"
#include "screen_flow/transitions/Streams/WantToBackStream.hpp"
#include "services/velmora_remote_config/Helpers/RemoteConfigKeys.hpp"

#include <vector>

namespace Velmora::Scripts::Transitions {

using ::Transitions::MenuType;
using ::Transitions::WantToDisplayMenuParameters;
using Keys = RemoteConfig::RemoteConfigKeys;
using Sources = MenuRequestSources;

void WantToDisplayPauseMenuStream::Inject(di::Injector& in) {
  in(pauseButton, "InGameMenu/PauseButton");
  in(wantToBackStream);
  in(currentMenuStateController);
  in(popupController);
  in(interstitialAllowedService);
}

rx::Observable<WantToDisplayMenuParameters> WantToDisplayPauseMenuStream::Describe() {
  auto* menuState = currentMenuStateController;
  auto* popups = popupController;
  rx::Observable<rx::Unit> backInGame =
      rx::Observable<rx::Unit>(*wantToBackStream).Where([menuState, popups](rx::Unit) {
        // Both are read at the press itself. With the in-game menu current but a popup still
        // opening, NoPopup is false and the press makes no request.
        return menuState->CurrentMenuState().Value().Current == MenuType::InGameMenu && Sources::NoPopup(*popups);
      });
  // The filter sits ahead of the gate, so a back press it drops does not ask the gate.
  return rx::Merge(std::vector<rx::Observable<WantToDisplayMenuParameters>>{
      Sources::AskingTheGate(pauseButton->OnClick(), *interstitialAllowedService,
                             Keys::AdInterstitialInGameToPauseEnabled),
      Sources::AskingTheGate(backInGame, *interstitialAllowedService, Keys::AdInterstitialInGameToPauseEnabled),
  });
}

}  // namespace Velmora::Scripts::Transitions
