/*
 * Combines internet availability with a remembered load to publish one readiness flag. After the
 * first initialised signal, load events, connection changes and show requests each lead to
 * UpdateReachability, which recomputes the flag.
 */
#include "services/ads/Controllers/IsInterstitialReadyController.hpp"

#include <utility>

namespace AdinCube {

void IsInterstitialReadyController::Inject(di::Injector& in) {
  in(adinCubeInterstitialCachedStream);
  in(wantToShowInterstitialStream);
  in(internetAvailableController);
  in(adinCubeInitializedStream);
}

rx::Subscription IsInterstitialReadyController::Subscribe(rx::ObserverPtr<bool> observer) {
  return isInterstitialReady.Subscribe(std::move(observer));
}

// Take(1) rather than First: the signal ends without a value when the ads never started.
void IsInterstitialReadyController::InitializeController() {
  Disposable.Add(
      rx::Observable<AdinCubeInitializedInfo>(*adinCubeInitializedStream).Take(1).Subscribe([this](const auto&) {
        Disposable.Add(rx::Observable<rx::Unit>(*adinCubeInterstitialCachedStream).Subscribe([this](const rx::Unit&) {
          isCached = true;
          UpdateReachability();
        }));
        Disposable.Add(
            internetAvailableController->InternetAvailable().Subscribe([this](bool) { UpdateReachability(); }));
        Disposable.Add(rx::Observable<rx::Unit>(*wantToShowInterstitialStream).Subscribe([this](const rx::Unit&) {
          // Cleared by the request itself, whether or not an ad appears; the next load event sets
          // it again.
          isCached = false;
          UpdateReachability();
        }));
      }));
}

void IsInterstitialReadyController::UpdateReachability() {
  // A load reported offline gives false && true, so false; when internet returns, the remembered
  // load makes it true without another load event.
  isInterstitialReady.SetValue(internetAvailableController->InternetAvailable().Value() && isCached);
}

}  // namespace AdinCube
