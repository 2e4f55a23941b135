#pragma once
// Interstitial results: after each show request, every interstitial hidden event is Completed
// and every interstitial error is Error, until the next request; a request that showed nothing
// gets Error. Nothing before the first request. Shared by every subscriber.

#include "core/reactive/AbstractHotStream.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "services/ads/Contracts/AdinCubeEventContracts.hpp"
#include "services/ads/Contracts/InterstitialContracts.hpp"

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
