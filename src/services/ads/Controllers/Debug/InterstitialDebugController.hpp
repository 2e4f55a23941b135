#pragma once
// Traces every interstitial event of the ad service while ads are being integrated: from the first
// initialised signal on, each event is written to the application log, to the service's device
// log and as its on-screen toast (error events with the service's message). Events before that
// signal are not traced. Bound only by AdinCubeRxInstaller::InstallDebugControllers.

#include "platform/di/IDisposable.hpp"
#include "platform/di/IInitializable.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "platform/sdk/ads/IAdMediation.hpp"
#include "services/ads/Contracts/AdinCubeEventContracts.hpp"
#include "services/ads/Signals/AdinCubeSignals.hpp"

namespace PluginsAdditions::AdinCubeAdditions::Rx::Controllers::Debug {

class InterstitialDebugController final : public di::IInitializable, public di::IDisposable {
 public:
  using Contracts = di::Interfaces<>;

  void Inject(di::Injector& in);
  void Initialize() override;
  void Dispose() override;

 private:
  void Trace();

  rx::CompositeDisposable disposable;
  ::AdinCube::IAdinCubeInterstitialClickedStream* adinCubeInterstitialClickedStream = nullptr;
  ::AdinCube::IAdinCubeInterstitialErrorStream* adinCubeInterstitialErrorStream = nullptr;
  ::AdinCube::IAdinCubeInterstitialCachedStream* adinCubeInterstitialCachedStream = nullptr;
  ::AdinCube::IAdinCubeInterstitialHiddenStream* adinCubeInterstitialHiddenStream = nullptr;
  ::AdinCube::IAdinCubeInterstitialShownStream* adinCubeInterstitialShownStream = nullptr;
  rx::IObservable<AdinCubeInitializedInfo>* adinCubeInitializedStream = nullptr;
  sdk::IAdMediation* ads = nullptr;
};

}  // namespace PluginsAdditions::AdinCubeAdditions::Rx::Controllers::Debug
