#pragma once
// Starts the ad service when start-up asks for it: the two app keys first, then the player's
// consent action, applied again at each change of it; each application publishes the
// initialised signal. From the first application on, it keeps the service loading
// interstitials: at once and whenever internet becomes available, and 5 s (real time) after
// each interstitial error.

#include "core/web/Contracts/IInternetAvailableController.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/di/IInitializable.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "platform/sdk/ads/IAdMediation.hpp"
#include "services/ads/Contracts/AdinCubeEventContracts.hpp"
#include "services/ads/Contracts/ToImplementContracts.hpp"
#include "services/ads/Signals/AdinCubeSignals.hpp"

namespace AdinCube {

class AdInCubeInitialisationController final
    : public di::IInitializable,
      public di::IDisposable,
      public IAdinCubeInitializedStream,
      public virtual rx::IObservable<PluginsAdditions::AdinCubeAdditions::AdinCubeInitializedInfo> {
 public:
  using AdinCubeInitializedInfo = PluginsAdditions::AdinCubeAdditions::AdinCubeInitializedInfo;
  using WantToInitializeAdinCubeInfo = PluginsAdditions::AdinCubeAdditions::WantToInitializeAdinCubeInfo;
  using Contracts = di::Interfaces<IAdinCubeInitializedStream, rx::IObservable<AdinCubeInitializedInfo>>;

  static constexpr double kInterstitialRetrySeconds = 5.0;

  void Inject(di::Injector& in);
  void Initialize() override;
  void Dispose() override;

  rx::Subscription Subscribe(rx::ObserverPtr<rx::Unit> observer) override;
  rx::Subscription Subscribe(rx::ObserverPtr<AdinCubeInitializedInfo> observer) override;

  // Tells the service the action; an action outside the three known ones is a programming error.
  static void ApplyConsent(sdk::IAdMediation& ads, AdinCubeConsentAction action);

 private:
  rx::Observable<bool> Initialized();

  rx::CompositeDisposable disposable;
  sdk::IAdMediation* ads = nullptr;
  IAdinCubeiOSKeyStream* adinCubeiOsKeyStream = nullptr;
  IAdinCubeAndroidKeyStream* adinCubeAndroidKeyStream = nullptr;
  IAdinCubeUserConsentActionStream* adinCubeUserConsentActionStream = nullptr;
  rx::IObservable<WantToInitializeAdinCubeInfo>* adInCubeWantToInitializeStream = nullptr;
  Common::Web::IInternetAvailableController* internetAvailableController = nullptr;
  IAdinCubeInterstitialErrorStream* adinCubeInterstitialErrorStream = nullptr;
  rx::BehaviorSubject<bool> adInCubeInitializedSubject{false};
  rx::Subject<rx::Unit> autoInitInterstitialSubject;
};

}  // namespace AdinCube
