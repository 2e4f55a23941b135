#include "gameplay/transitions/Streams/WantToDisplayInGameMenuStream.hpp"

#include "core/configuration/Models/LevelDataTypes.hpp"
#include "gameplay/ads/Contracts/IInterstitialAllowedService.hpp"
#include "gameplay/rate_application/Controllers/RateApplicationPopupShouldBeShownController.hpp"
#include "platform/engine/ui/Button.hpp"
#include "screen_flow/transitions/Contracts/MenuStateContracts.hpp"
#include "screen_flow/transitions/Streams/WantToBackStream.hpp"
#include "services/velmora_ads/Models/RewardedAdSourceType.hpp"
#include "services/velmora_remote_config/Helpers/RemoteConfigKeys.hpp"

#include <vector>

namespace Velmora::Scripts::Transitions {

using ::Transitions::MenuType;
using ::Transitions::WantToDisplayMenuParameters;
using Keys = RemoteConfig::RemoteConfigKeys;
using Sources = MenuRequestSources;

template <typename TAdSourceType, typename TLevelConfigData>
void WantToDisplayInGameMenuStream<TAdSourceType, TLevelConfigData>::Inject(di::Injector& in) {
  in(playButton, "SplashMenu/PlayButton");
  in(timedModeButton, "Splash/TimedModeButton");
  in(hardCoreModeButton, "Splash/HardCoreModeButton");
  in(endGameRetryButton, "EndGameMenu/RetryButton");
  in(endGameNextLevelButton, "EndGameMenu/NextLevelButton");
  in(pauseRetryButton, "PauseMenu/RetryButton");
  in(pauseResumeButton, "PauseMenu/ResumeButton");
  in(adinCubeRewardedResultStream);
  in(wantToBackStream);
  in(currentMenuStateController);
  in(wantToPlaySelectedLevelStream);
  in(interstitialAllowedService);
  in(rateApplicationPopupShouldBeShownController);
  in(popupController);
}

template <typename TAdSourceType, typename TLevelConfigData>
rx::Observable<WantToDisplayMenuParameters> WantToDisplayInGameMenuStream<TAdSourceType, TLevelConfigData>::Describe() {
  using RewardedResult = AdinCube::AdinCubeRewardedResult<TAdSourceType>;
  using Level = Configuration::LevelConfigurationPtr<TLevelConfigData>;
  auto* menuState = currentMenuStateController;
  auto* popups = popupController;
  auto* rate = rateApplicationPopupShouldBeShownController;
  Ad::IInterstitialAllowedService* gate = interstitialAllowedService;

  // While the rate prompt is due, the end-game retry and next buttons open it instead (the
  // popup rules do); the in-game menu is then asked for when the prompt closes. Their level
  // requests are made at the click all the same and wait for the in-game menu.
  const auto rateNotDue = [rate](rx::Unit) { return !rate->rateApplicationShouldBeShown.Value(); };

  // The back key leaves the pause menu (resume, no interstitial) and the end-game menu (the
  // current level again, with the end-game-to-splash key), whatever the transition and popup
  // state. The key is chosen from the menu read again as the flag is computed.
  rx::Observable<WantToDisplayMenuParameters> back =
      rx::Observable<rx::Unit>(*wantToBackStream)
          .Where([menuState](rx::Unit) {
            const MenuType current = menuState->CurrentMenuState().Value().Current;
            return current == MenuType::PauseMenu || current == MenuType::EndGameMenu;
          })
          .Select([menuState, gate](rx::Unit) {
            if (menuState->CurrentMenuState().Value().Current == MenuType::EndGameMenu)
              return WantToDisplayMenuParameters(
                  gate->CanShowInterstitialWithConfigKey(Keys::AdInterstitialEndGameToSplashEnabled));
            return WantToDisplayMenuParameters(false);
          });

  return rx::Merge(std::vector<rx::Observable<WantToDisplayMenuParameters>>{
      Sources::AskingTheGate(playButton->OnClick(), *gate, Keys::AdInterstitialSplashToInGameEnabled),
      Sources::AskingTheGate(timedModeButton->OnClick(), *gate, Keys::AdInterstitialSplashToInGameEnabled),
      Sources::AskingTheGate(hardCoreModeButton->OnClick(), *gate, Keys::AdInterstitialSplashToInGameEnabled),
      Sources::AskingTheGate(endGameRetryButton->OnClick().Where(rateNotDue), *gate,
                             Keys::AdInterstitialEndGameToInGameRetryEnabled),
      Sources::AskingTheGate(endGameNextLevelButton->OnClick().Where(rateNotDue), *gate,
                             Keys::AdInterstitialEndGameToInGameNextEnabled),
      Sources::AskingTheGate(pauseResumeButton->OnClick(), *gate, Keys::AdInterstitialPauseToInGameResumeEnabled),
      Sources::AskingTheGate(pauseRetryButton->OnClick(), *gate, Keys::AdInterstitialPauseToInGameRetryEnabled),
      Sources::WithoutInterstitial(rx::Observable<RewardedResult>(*adinCubeRewardedResultStream)),
      back,
      Sources::WithoutInterstitial(rx::Observable<Level>(*wantToPlaySelectedLevelStream)),
      Sources::AskingTheGate(Sources::PopupClosed(*popups, Popups::PopupType::RateApplicationAfterEndGameRetry), *gate,
                             Keys::AdInterstitialEndGameToInGameRetryEnabled),
      Sources::AskingTheGate(Sources::PopupClosed(*popups, Popups::PopupType::RateApplicationAfterEndGameNext), *gate,
                             Keys::AdInterstitialEndGameToInGameNextEnabled),
  });
}

template class WantToDisplayInGameMenuStream<Ad::RewardedAdSourceType, Configuration::GameLevelConfigData>;

}  // namespace Velmora::Scripts::Transitions
