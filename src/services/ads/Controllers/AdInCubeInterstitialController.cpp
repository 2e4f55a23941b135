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
  disposable.Add(rx::Observable<rx::Unit>(*adinCubeInitializedStream).Subscribe([this](const rx::Unit&) {
    showRequests.Set(rx::Observable<rx::Unit>(*wantToShowInterstitialStream).Subscribe([this](const rx::Unit&) {
      OnShowRequest();
    }));
  }));
}

void AdInCubeInterstitialController::Dispose() {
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
  if (internetAvailableController->InternetAvailable().Value() && TryToShow()) return;
  // Announced a frame later, once every listener of this request is in place.
  disposable.Add(
      rx::Return(rx::Unit{}).DelayFrame(1).Subscribe([this](const rx::Unit&) { notShownSubject.OnNext(rx::Unit{}); }));
}

}  // namespace AdinCube
