#include "gameplay/installers/PendingFeaturesInstaller.hpp"

#include "gameplay/installers/SecondChanceDecliner.hpp"

#include "contracts/ads/Contracts/InterstitialContracts.hpp"
#include "contracts/user/Signals/RateApplicationSignals.hpp"
#include "core/configuration/Models/LevelDataTypes.hpp"
#include "core/exceptions/Exceptions.hpp"
#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "player_data/user/Signals/PreferenceToggleSignals.hpp"
#include "player_data/user_additional_preferences/Signals/UserAdditionalPreferencesSignals.hpp"
#include "player_data/user_additional_preferences/Signals/WantToUpdateUserXP.hpp"
#include "screen_flow/consent/Signals/GdprSignals.hpp"
#include "screen_flow/popups/Installers/PopupInstaller.hpp"
#include "screen_flow/transitions/Services/IEndGameTriggerStream.hpp"
#include "screen_flow/transitions/Services/IGameService.hpp"
#include "screen_flow/transitions/Services/IWantToPlaySelectedLevelStream.hpp"
#include "screen_flow/transitions/Signals/WantToQuitApplicationSignal.hpp"
#include "screen_flow/transitions/Streams/MenuRequestStreams.hpp"
#include "services/ads/Contracts/RewardedContracts.hpp"
#include "services/ads/Signals/AdinCubeSignals.hpp"
#include "services/analytics/Signals/FirebaseSignals.hpp"
#include "services/attribution/Signals/AdjustSignals.hpp"
#include "services/velmora_ads/Models/RewardedAdSourceType.hpp"

namespace Velmora::Scripts::Game::Installers {

using Configuration::GameLevelConfigData;
using Configuration::GameLevelResultData;

namespace {

// No ad network: no interstitial is ever loaded, so none is ever shown and none ends.
class NoInterstitials final : public AdinCube::IIsInterstitialReadyController,
                              public AdinCube::IAdinCubeInterstitialResultStream {
 public:
  using Contracts =
      di::Interfaces<AdinCube::IIsInterstitialReadyController, AdinCube::IAdinCubeInterstitialResultStream>;
  rx::IReadOnlyReactiveProperty<bool>& IsInterstitialReady() override { return ready_; }
  rx::Subscription Subscribe(rx::ObserverPtr<AdinCube::AdinCubeInterstitialResultType> observer) override {
    return rx::Never<AdinCube::AdinCubeInterstitialResultType>().Subscribe(std::move(observer));
  }

 private:
  rx::ReactiveProperty<bool> ready_{false};
};

template <typename T>
void BindSilent(di::DiContainer& container) {
  container.BindSingle<SilentStream<rx::IObservable<T>, T>>(di::Interfaces<rx::IObservable<T>>{});
}

template <typename Contract, typename T>
void BindSilentContract(di::DiContainer& container) {
  container.BindSingle<SilentStream<Contract, T>>(di::Interfaces<Contract>{});
}

}  // namespace

void PendingFeaturesInstaller::InstallBindings(di::DiContainer& container) {
  BindMenuRequests(container);
  BindLevelChoice(container);
  BindInterstitials(container);
  BindStartUpServices(container);
  BindGame(container);
  BindSecondChance(container);
}

void PendingFeaturesInstaller::BindMenuRequests(di::DiContainer& container) {
  using namespace Transitions;
  using Parameters = WantToDisplayMenuParameters;
  BindSilentContract<IWantToDisplaySplashMenuStream, Parameters>(container);
  BindSilentContract<IWantToDisplayOptionMenuStream, Parameters>(container);
  BindSilentContract<IWantToDisplayLevelMenuStream, Parameters>(container);
  BindSilentContract<IWantToDisplayInGameMenuStream, Parameters>(container);
  BindSilentContract<IWantToDisplayPauseMenuStream, Parameters>(container);
  BindSilentContract<IWantToDisplayEndGameMenuStream, Parameters>(container);
  BindSilentContract<IWantToDisplayAdvertisementMenuStream, Parameters>(container);
  BindSilentContract<IWantToShowExtraInterstitialStream, rx::Unit>(container);
  BindSilent<WantToQuitApplicationSignal>(container);
}

void PendingFeaturesInstaller::BindLevelChoice(di::DiContainer& container) {
  BindSilentContract<Transitions::IWantToPlaySelectedLevelStream<GameLevelConfigData>,
                     Configuration::LevelConfigurationPtr<GameLevelConfigData>>(container);
}

void PendingFeaturesInstaller::BindInterstitials(di::DiContainer& container) {
  container.BindSingle<NoInterstitials>(NoInterstitials::Contracts{});
}

void PendingFeaturesInstaller::BindStartUpServices(di::DiContainer& container) {
  BindSilent<Gdpr::GdprInitializedInfo>(container);
  using namespace PluginsAdditions;
  container
      .BindSingle<AnswerAtOnce<AdjustAdditions::WantToInitializeAdjustInfo, AdjustAdditions::AdjustInitializedInfo>>(
          di::Interfaces<rx::IObservable<AdjustAdditions::AdjustInitializedInfo>>{});
  container.BindSingle<
      AnswerAtOnce<FirebaseAdditions::WantToInitializeFirebaseInfo, FirebaseAdditions::FirebaseInitializedInfo>>(
      di::Interfaces<rx::IObservable<FirebaseAdditions::FirebaseInitializedInfo>>{});
  BindSilent<PluginsAdditions::AdinCubeAdditions::AdinCubeInitializedInfo>(container);
}

void PendingFeaturesInstaller::BindGame(di::DiContainer& container) {
  BindSilent<User::WantToToggleMusic>(container);
  BindSilent<User::WantToToggleSoundEffects>(container);
  BindSilent<User::WantToToggleVibrations>(container);
  BindSilent<User::RateApplicationAccepted>(container);
  BindSilent<User::RateApplicationRefused>(container);
}

void PendingFeaturesInstaller::BindSecondChance(di::DiContainer& container) {
  Common::Injection::ContainerExtensions::BindController<SecondChanceDecliner>(container);
  ::Popups::PopupInstaller<Popups::PopupType>().InstallBindings(container);
  using Results = AdinCube::IAdinCubeRewardedResultStream<Ad::RewardedAdSourceType>;
  BindSilentContract<Results, AdinCube::AdinCubeRewardedResult<Ad::RewardedAdSourceType>>(container);
}

}  // namespace Velmora::Scripts::Game::Installers
