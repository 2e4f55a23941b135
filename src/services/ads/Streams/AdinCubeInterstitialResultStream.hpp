#pragma once
// Interstitial results: exactly one per show request, the first of its events: an interstitial
// hidden event is Completed, an interstitial error is Error, and a request that showed nothing
// gets Error. Later events of that request, and events before the first request, give nothing.
// A new request replaces one still waiting. Shared by every subscriber.

#include "contracts/ads/Contracts/InterstitialContracts.hpp"
#include "core/reactive/AbstractHotStream.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "services/ads/Contracts/AdinCubeEventContracts.hpp"

namespace AdinCube {

class AdinCubeInterstitialResultStream final
    : public Common::Reactive::AbstractHotStream<AdinCubeInterstitialResultType>,
      public IAdinCubeInterstitialResultStream {
 public:
  using Contracts = di::Interfaces<IAdinCubeInterstitialResultStream>;

  void Inject(di::Injector& in);

 protected:
  rx::Observable<AdinCubeInterstitialResultType> Describe() override;

 private:
  IAdinCubeInterstitialHiddenStream* adinCubeInterstitialHiddenStream = nullptr;
  IAdinCubeInterstitialErrorStream* adinCubeInterstitialErrorStream = nullptr;
  IAdinCubeInterstitialNotShownStream* adinCubeInterstitialNotShownStream = nullptr;
  IWantToShowInterstitialStream* wantToShowInterstitialStream = nullptr;
};

}  // namespace AdinCube
