#pragma once
// Shows an interstitial for each show request while internet is available and the service has
// one ready. Subscribed anew at each initialised signal, so a consent change never doubles the
// shows. A request that shows nothing (also one made before the service started) is announced
// on the not-shown stream one frame later, so that whoever waits for the request's result is
// released; a new request drops the pending announcement of the one it replaces.

#include "contracts/ads/Contracts/InterstitialContracts.hpp"
#include "core/web/Contracts/IInternetAvailableController.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/di/IInitializable.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "platform/sdk/ads/IAdMediation.hpp"
#include "services/ads/Contracts/AdinCubeEventContracts.hpp"

namespace AdinCube {

class AdInCubeInterstitialController final : public di::IInitializable,
                                             public di::IDisposable,
                                             public IAdinCubeInterstitialNotShownStream {
 public:
  using Contracts = di::Interfaces<IAdinCubeInterstitialNotShownStream>;

  void Inject(di::Injector& in);
  void Initialize() override;
  void Dispose() override;
  rx::Subscription Subscribe(rx::ObserverPtr<rx::Unit> observer) override;

  // Shows an interstitial when the service has one ready; true when it did.
  bool TryToShow();

  // How many subscriptions the controller's group holds (for diagnostics: it must not grow with
  // the requests).
  std::size_t HeldSubscriptionCount() const { return disposable.Count(); }

 private:
  void OnShowRequest();
  void AnnounceNotShown();

  rx::CompositeDisposable disposable;
  rx::SerialDisposable showRequests;
  rx::SerialDisposable pendingNotShown;
  sdk::IAdMediation* ads = nullptr;
  IAdinCubeInitializedStream* adinCubeInitializedStream = nullptr;
  IWantToShowInterstitialStream* wantToShowInterstitialStream = nullptr;
  Common::Web::IInternetAvailableController* internetAvailableController = nullptr;
  rx::Subject<rx::Unit> notShownSubject;
};

}  // namespace AdinCube
