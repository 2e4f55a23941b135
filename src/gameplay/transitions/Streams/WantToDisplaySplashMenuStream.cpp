/*
 * Merges every way back to the splash menu into one stream of requests: the end of loading, the
 * home buttons of five menus, the back key on the options menu, and the closing of the rate prompt
 * opened from the end-game menu. Each source is filtered first where needed, then flagged by the
 * gate under the key of its own path. Inject must run before Describe, which dereferences the
 * injected pointers as it builds the stream.
 */
#include "gameplay/transitions/Streams/WantToDisplaySplashMenuStream.hpp"

#include "gameplay/ads/Contracts/IInterstitialAllowedService.hpp"
#include "gameplay/rate_application/Controllers/RateApplicationPopupShouldBeShownController.hpp"
#include "platform/engine/ui/Button.hpp"
#include "screen_flow/loading/Streams/ILoadingCompletedStream.hpp"
#include "screen_flow/transitions/Contracts/MenuStateContracts.hpp"
#include "screen_flow/transitions/Streams/WantToBackStream.hpp"
#include "services/velmora_remote_config/Helpers/RemoteConfigKeys.hpp"

#include <vector>

namespace Velmora::Scripts::Transitions {

using ::Transitions::MenuType;
using ::Transitions::WantToDisplayMenuParameters;
using Keys = RemoteConfig::RemoteConfigKeys;
using Sources = MenuRequestSources;

void WantToDisplaySplashMenuStream::Inject(di::Injector& in) {
  // All five buttons share the type engine::Button, so only the ids tell them apart. Swapping two
  // would compile, yet send clicks through the wrong key, and could take the rate filter off the
  // end-game button.
  in(inGameMenuHomeButton, "InGameMenu/HomeButton");
  in(endGameMenuHomeButton, "EndGameMenu/HomeButton");
  in(optionsMenuHomeButton, "OptionsMenu/HomeButton");
  in(levelMenuHomeButton, "LevelMenu/HomeButton");
  in(pauseMenuHomeButton, "PauseMenu/HomeButton");
  in(loadingCompletedStream);
  in(currentMenuStateController);
  in(wantToBackStream);
  in(popupController);
  in(interstitialAllowedService);
  in(rateApplicationPopupShouldBeShownController);
}

rx::Observable<WantToDisplayMenuParameters> WantToDisplaySplashMenuStream::Describe() {
  // Local copies of the pointers let the lambdas below capture just what they read, not this
  // object. What they point to must outlive the stream.
  auto* menuState = currentMenuStateController;
  auto* popups = popupController;
  auto* rate = rateApplicationPopupShouldBeShownController;
  Ad::IInterstitialAllowedService& gate = *interstitialAllowedService;

  // While the rate prompt is due, the end-game home button opens it instead (the popup rules
  // do); the splash menu is then asked for when the prompt closes.
  rx::Observable<rx::Unit> endGameHome =
      endGameMenuHomeButton->OnClick().Where([rate](rx::Unit) { return !rate->rateApplicationShouldBeShown.Value(); });
  // Only the options menu is handled here. Back on the pause and end-game menus is taken by the
  // in-game menu's stream, and back on the in-game menu by the pause menu's stream, so a new case
  // here must not overlap theirs.
  rx::Observable<rx::Unit> backOnOptionMenu =
      rx::Observable<rx::Unit>(*wantToBackStream).Where([menuState, popups](rx::Unit) {
        // Read at each press: with a popup open over the options menu, the press makes no request
        // and the gate is not asked.
        return menuState->CurrentMenuState().Value().Current == MenuType::OptionMenu && Sources::NoPopup(*popups);
      });

  // Two paths appear twice with the same key: options by button or back key, and end-game by
  // button or closed prompt. If the prompt is due, the end-game click stops at its filter without
  // asking the gate; the gate is asked once the prompt has closed, so the detour is still judged
  // as end-game to splash.
  return rx::Merge(std::vector<rx::Observable<WantToDisplayMenuParameters>>{
      Sources::AskingTheGate(rx::Observable<rx::Unit>(*loadingCompletedStream), gate,
                             Keys::AdInterstitialLoadingToSplashEnabled),
      Sources::AskingTheGate(inGameMenuHomeButton->OnClick(), gate, Keys::AdInterstitialInGameToSplashEnabled),
      Sources::AskingTheGate(endGameHome, gate, Keys::AdInterstitialEndGameToSplashEnabled),
      Sources::AskingTheGate(optionsMenuHomeButton->OnClick(), gate, Keys::AdInterstitialOptionsToSplashEnabled),
      Sources::AskingTheGate(pauseMenuHomeButton->OnClick(), gate, Keys::AdInterstitialPauseToSplashEnabled),
      Sources::AskingTheGate(levelMenuHomeButton->OnClick(), gate, Keys::AdInterstitialLevelsToSplashEnabled),
      Sources::AskingTheGate(backOnOptionMenu, gate, Keys::AdInterstitialOptionsToSplashEnabled),
      Sources::AskingTheGate(Sources::PopupClosed(*popups, Popups::PopupType::RateApplicationAfterEndGameSplash), gate,
                             Keys::AdInterstitialEndGameToSplashEnabled),
  });
}

}  // namespace Velmora::Scripts::Transitions
