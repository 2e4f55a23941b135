#pragma once
// Rewarded-video load requests. At each initialised signal of the ad service it follows anew:
// one request at once, one per rewarded completed, error, fetch error and hidden event, and one
// each time internet becomes available (its current value too, when true). Every request comes
// 2 s of real time after what caused it; the ad layer then loads only when online and when the
// service holds no video.

#include "core/reactive/AbstractHotStream.hpp"
#include "core/web/Contracts/IInternetAvailableController.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "services/ads/Contracts/AdinCubeEventContracts.hpp"
#include "services/ads/Contracts/ToImplementContracts.hpp"

namespace Velmora::Scripts::Ad {

class WantToFetchRewardedStream final : public Common::Reactive::AbstractHotStream<rx::Unit>,
                                        public AdinCube::IWantToFetchRewardedStream {
 public:
  using Contracts = di::Interfaces<AdinCube::IWantToFetchRewardedStream>;

  static constexpr double kDelaySeconds = 2.0;

  void Inject(di::Injector& in);

 protected:
  rx::Observable<rx::Unit> Describe() override;

 private:
  AdinCube::IAdinCubeRewardedCompletedStream* adinCubeRewardedCompletedStream = nullptr;
  AdinCube::IAdinCubeRewardedErrorStream* adinCubeRewardedErrorStream = nullptr;
  AdinCube::IAdinCubeRewardedFetchErrorStream* adinCubeRewardedFetchErrorStream = nullptr;
  AdinCube::IAdinCubeRewardedHiddenStream* adinCubeRewardedHiddenStream = nullptr;
  AdinCube::IAdinCubeInitializedStream* adinCubeInitializedStream = nullptr;
  Common::Web::IInternetAvailableController* internetAvailableController = nullptr;
};

}  // namespace Velmora::Scripts::Ad
