#include "services/ads/Controllers/AdInCubeInterstitialController.hpp"

#include <utility>

namespace AdinCube {

void AdInCubeInterstitialController::Inject(di::Injector& in) {
  in(ads);
  in(adinCubeInitializedStream);
  in(wantToShowInterstitialStream);
  in(internetAvailableController);
}

void AdInCubeInterstitialController::Initialize() {
  // Until the service has started, no request can be carried out.
  disposable.Add(rx::Observable<rx::Unit>(*wantToShowInterstitialStream)
                     .TakeUntil(rx::Observable<rx::Unit>(*adinCubeInitializedStream))
                     .Subscribe([this](const rx::Unit&) { AnnounceNotShown(); }));
  disposable.Add(rx::Observable<rx::Unit>(*adinCubeInitializedStream).Subscribe([this](const rx::Unit&) {
    showRequests.Set(rx::Observable<rx::Unit>(*wantToShowInterstitialStream).Subscribe([this](const rx::Unit&) {
      OnShowRequest();
    }));
  }));
}

void AdInCubeInterstitialController::Dispose() {
  pendingNotShown.Dispose();
  showRequests.Dispose();
  disposable.Dispose();
}

rx::Subscription AdInCubeInterstitialController::Subscribe(rx::ObserverPtr<rx::Unit> observer) {
  return notShownSubject.Subscribe(std::move(observer));
}

bool AdInCubeInterstitialController::TryToShow() {
  if (!ads->IsInterstitialReady()) return false;
  ads->ShowInterstitial();
  return true;
}

void AdInCubeInterstitialController::OnShowRequest() {
  // This request replaces the previous one: an announcement still pending for that one would
  // be taken as this request's result.
  pendingNotShown.Set({});
  if (internetAvailableController->InternetAvailable().Value() && TryToShow()) return;
  AnnounceNotShown();
}

void AdInCubeInterstitialController::AnnounceNotShown() {
  // A frame later, once every listener of this request is in place. Setting it releases the
  // announcement of the previous request, finished or not, so nothing piles up.
  pendingNotShown.Set(
      rx::Return(rx::Unit{}).DelayFrame(1).Subscribe([this](const rx::Unit&) { notShownSubject.OnNext(rx::Unit{}); }));
}

}  // namespace AdinCube
