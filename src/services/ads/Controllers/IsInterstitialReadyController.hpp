#pragma once
// Interstitial readiness: true while internet is available and an interstitial has been
// reported loaded since the last show request. Wired at the first initialised signal; loads
// reported before it are not counted.

#include "contracts/ads/Contracts/InterstitialContracts.hpp"
#include "core/injection/AbstractController.hpp"
#include "core/web/Contracts/IInternetAvailableController.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "services/ads/Contracts/AdinCubeEventContracts.hpp"
#include "services/ads/Signals/AdinCubeSignals.hpp"

namespace AdinCube {

class IsInterstitialReadyController final : public Common::Injection::AbstractController,
                                            public IIsInterstitialReadyStream,
                                            public IIsInterstitialReadyController {
 public:
  using AdinCubeInitializedInfo = PluginsAdditions::AdinCubeAdditions::AdinCubeInitializedInfo;
  using Contracts = di::Interfaces<IIsInterstitialReadyStream, IIsInterstitialReadyController>;

  void Inject(di::Injector& in);
  rx::Subscription Subscribe(rx::ObserverPtr<bool> observer) override;
  rx::IReadOnlyReactiveProperty<bool>& IsInterstitialReady() override { return isInterstitialReady; }

 protected:
  void InitializeController() override;

 private:
  void UpdateReachability();

  IAdinCubeInterstitialCachedStream* adinCubeInterstitialCachedStream = nullptr;
  IWantToShowInterstitialStream* wantToShowInterstitialStream = nullptr;
  Common::Web::IInternetAvailableController* internetAvailableController = nullptr;
  rx::IObservable<AdinCubeInitializedInfo>* adinCubeInitializedStream = nullptr;
  rx::ReactiveProperty<bool> isInterstitialReady{false};
  bool isCached = false;
};

}  // namespace AdinCube
