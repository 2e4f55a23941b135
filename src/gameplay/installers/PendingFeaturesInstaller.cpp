#include "gameplay/installers/PendingFeaturesInstaller.hpp"

#include "screen_flow/consent/Signals/GdprSignals.hpp"
#include "screen_flow/transitions/Signals/WantToQuitApplicationSignal.hpp"
#include "screen_flow/transitions/Streams/MenuRequestStreams.hpp"
#include "services/ads/Contracts/InterstitialContracts.hpp"
#include "services/ads/Signals/AdinCubeSignals.hpp"
#include "services/analytics/Signals/FirebaseSignals.hpp"
#include "services/attribution/Signals/AdjustSignals.hpp"
#include "services/remote_config/Signals/FirebaseRemoteConfigSignals.hpp"
#include "social/Signals/SocialSignals.hpp"

namespace Velmora::Scripts::Game::Installers {
namespace {

// No ad network: no interstitial is ever loaded, so none is ever shown and none ends.
class NoInterstitials final : public AdinCube::IIsInterstitialReadyController,
                              public AdinCube::IAdinCubeInterstitialResultStream {
 public:
  using Contracts = di::Interfaces<AdinCube::IIsInterstitialReadyController, AdinCube::IAdinCubeInterstitialResultStream>;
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
  using namespace Transitions;
  using Parameters = WantToDisplayMenuParameters;

  // The game's menu requests and its quit confirmation.
  BindSilentContract<IWantToDisplaySplashMenuStream, Parameters>(container);
  BindSilentContract<IWantToDisplayOptionMenuStream, Parameters>(container);
  BindSilentContract<IWantToDisplayLevelMenuStream, Parameters>(container);
  BindSilentContract<IWantToDisplayInGameMenuStream, Parameters>(container);
  BindSilentContract<IWantToDisplayPauseMenuStream, Parameters>(container);
  BindSilentContract<IWantToDisplayEndGameMenuStream, Parameters>(container);
  BindSilentContract<IWantToDisplayAdvertisementMenuStream, Parameters>(container);
  BindSilentContract<IWantToShowExtraInterstitialStream, rx::Unit>(container);
  BindSilent<WantToQuitApplicationSignal>(container);

  // The interstitial side of the ads.
  container.BindSingle<NoInterstitials>(NoInterstitials::Contracts{});

  // The start-up services after the texts.
  BindSilent<Gdpr::GdprInitializedInfo>(container);
  BindSilent<PluginsAdditions::AdjustAdditions::AdjustInitializedInfo>(container);
  BindSilent<PluginsAdditions::FirebaseAdditions::FirebaseInitializedInfo>(container);
  BindSilent<PluginsAdditions::FirebaseAdditions::RemoteConfig::FirebaseRemoteConfigInitializedInfo>(container);
  BindSilent<Social::SocialInitializedInfo>(container);
  BindSilent<PluginsAdditions::AdinCubeAdditions::AdinCubeInitializedInfo>(container);
}

}  // namespace Velmora::Scripts::Game::Installers
