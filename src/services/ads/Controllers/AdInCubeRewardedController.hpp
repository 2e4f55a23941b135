#pragma once
// Loads a rewarded video on each fetch request and shows one on each show request, while the
// device is online. Subscribed anew at each initialised signal, so a consent change never
// doubles them. A show request that shows nothing (also one made before the service started)
// is announced on the not-shown stream one frame later, so that the request still gets a
// result; a new request drops the pending announcement of the one it replaces.

#include "core/web/Helpers/InternetReachableHelper.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/di/IInitializable.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "platform/sdk/ads/IAdMediation.hpp"
#include "services/ads/Contracts/AdinCubeEventContracts.hpp"
#include "services/ads/Contracts/RewardedContracts.hpp"
#include "services/ads/Contracts/ToImplementContracts.hpp"

namespace AdinCube {

template <typename TSourceInfo>
class AdInCubeRewardedController final : public di::IInitializable,
                                         public di::IDisposable,
                                         public IAdinCubeRewardedNotShownStream {
 public:
  using Contracts = di::Interfaces<IAdinCubeRewardedNotShownStream>;

  void Inject(di::Injector& in) {
    in(ads);
    in(adinCubeInitializedStream);
    in(wantToFetchRewardedStream);
    in(wantToShowRewardedStream);
  }

  void Initialize() override {
    // Until the service has started, no show request can be carried out.
    disposable.Add(rx::Observable<TSourceInfo>(*wantToShowRewardedStream)
                       .TakeUntil(rx::Observable<rx::Unit>(*adinCubeInitializedStream))
                       .Subscribe([this](const TSourceInfo&) { AnnounceNotShown(); }));
    disposable.Add(rx::Observable<rx::Unit>(*adinCubeInitializedStream).Subscribe([this](const rx::Unit&) {
      fetchRequests.Set(rx::Observable<rx::Unit>(*wantToFetchRewardedStream).Subscribe([this](const rx::Unit&) {
        if (Common::Web::InternetReachableHelper::IsInternetConnected()) TryToFetch(*ads);
      }));
      showRequests.Set(rx::Observable<TSourceInfo>(*wantToShowRewardedStream).Subscribe([this](const TSourceInfo&) {
        // This request replaces the previous one: an announcement still pending for that one
        // would be taken as this request's result.
        pendingNotShown.Set({});
        if (Common::Web::InternetReachableHelper::IsInternetConnected() && TryToShow(*ads)) return;
        AnnounceNotShown();
      }));
    }));
  }

  void Dispose() override {
    pendingNotShown.Dispose();
    fetchRequests.Dispose();
    showRequests.Dispose();
    disposable.Dispose();
  }

  rx::Subscription Subscribe(rx::ObserverPtr<rx::Unit> observer) override {
    return notShownSubject.Subscribe(std::move(observer));
  }

  // How many subscriptions the controller's group holds (for diagnostics: it must not grow with
  // the requests).
  std::size_t HeldSubscriptionCount() const { return disposable.Count(); }

  // Loads a video unless the service already holds one.
  static void TryToFetch(sdk::IAdMediation& service) {
    if (!service.IsRewardedReady()) service.FetchRewarded();
  }

  // Shows a video when the service holds one; true when it did.
  static bool TryToShow(sdk::IAdMediation& service) {
    if (!service.IsRewardedReady()) return false;
    service.ShowRewarded();
    return true;
  }

 private:
  void AnnounceNotShown() {
    // A frame later, once every listener of this request is in place. Setting it releases the
    // announcement of the previous request, finished or not, so nothing piles up.
    pendingNotShown.Set(rx::Return(rx::Unit{}).DelayFrame(1).Subscribe([this](const rx::Unit&) {
      notShownSubject.OnNext(rx::Unit{});
    }));
  }

  rx::CompositeDisposable disposable;
  rx::SerialDisposable fetchRequests;
  rx::SerialDisposable showRequests;
  rx::SerialDisposable pendingNotShown;
  sdk::IAdMediation* ads = nullptr;
  IAdinCubeInitializedStream* adinCubeInitializedStream = nullptr;
  IWantToFetchRewardedStream* wantToFetchRewardedStream = nullptr;
  IWantToShowRewardedStream<TSourceInfo>* wantToShowRewardedStream = nullptr;
  rx::Subject<rx::Unit> notShownSubject;
};

}  // namespace AdinCube
