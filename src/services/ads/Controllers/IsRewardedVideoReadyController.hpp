#pragma once
// Rewarded-video readiness: true while internet is available and a video has been reported
// loaded since the last show request (a video the service held when the fetched stream was
// built counts). Wired at the first initialised signal.

#include "core/injection/AbstractController.hpp"
#include "core/web/Contracts/IInternetAvailableController.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "services/ads/Contracts/AdinCubeEventContracts.hpp"
#include "services/ads/Contracts/RewardedContracts.hpp"
#include "services/ads/Contracts/ToImplementContracts.hpp"
#include "services/ads/Signals/AdinCubeSignals.hpp"

namespace AdinCube {

template <typename TSourceInfo>
class IsRewardedVideoReadyController final : public Common::Injection::AbstractController,
                                             public IIsRewardedVideoReadyController,
                                             public IIsRewardedVideoReadyStream {
 public:
  using AdinCubeInitializedInfo = PluginsAdditions::AdinCubeAdditions::AdinCubeInitializedInfo;
  using Contracts = di::Interfaces<IIsRewardedVideoReadyController, IIsRewardedVideoReadyStream>;

  void Inject(di::Injector& in) {
    in(rewardedFetchedStream);
    in(wantToShowRewardedStream);
    in(internetAvailableController);
    in(adinCubeInitializedStream);
  }

  rx::IReadOnlyReactiveProperty<bool>& IsRewardedVideoReady() override { return isRewardedVideoReady; }
  rx::Subscription Subscribe(rx::ObserverPtr<bool> observer) override {
    return isRewardedVideoReady.Subscribe(std::move(observer));
  }

 protected:
  void InitializeController() override {
    // Take(1) rather than First: the signal ends without a value when the ads never started.
    Disposable.Add(
        rx::Observable<AdinCubeInitializedInfo>(*adinCubeInitializedStream).Take(1).Subscribe([this](const auto&) {
          Disposable.Add(rx::Observable<rx::Unit>(*rewardedFetchedStream).Subscribe([this](const rx::Unit&) {
            isFetched = true;
            UpdateReachability();
          }));
          Disposable.Add(
              internetAvailableController->InternetAvailable().Subscribe([this](bool) { UpdateReachability(); }));
          Disposable.Add(rx::Observable<TSourceInfo>(*wantToShowRewardedStream).Subscribe([this](const TSourceInfo&) {
            isFetched = false;
            UpdateReachability();
          }));
        }));
  }

 private:
  void UpdateReachability() {
    isRewardedVideoReady.SetValue(internetAvailableController->InternetAvailable().Value() && isFetched);
  }

  IAdinCubeRewardedFetchedStream* rewardedFetchedStream = nullptr;
  IWantToShowRewardedStream<TSourceInfo>* wantToShowRewardedStream = nullptr;
  Common::Web::IInternetAvailableController* internetAvailableController = nullptr;
  rx::IObservable<AdinCubeInitializedInfo>* adinCubeInitializedStream = nullptr;
  rx::ReactiveProperty<bool> isRewardedVideoReady{false};
  bool isFetched = false;
};

}  // namespace AdinCube
