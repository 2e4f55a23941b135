/*
 * Makes the interstitial life cycle visible in the logs and on screen. Nothing is subscribed until
 * the first initialised signal; then Trace attaches one TraceAdinCubeEvent subscription per
 * stream, and these stay active until Dispose.
 */
#include "services/ads/Controllers/Debug/InterstitialDebugController.hpp"

#include "services/ads/Controllers/Debug/AdinCubeDebugTrace.hpp"

namespace PluginsAdditions::AdinCubeAdditions::Rx::Controllers::Debug {

// The pointers start as null and Trace dereferences them unchecked, so a stream added there needs
// its line here too.
void InterstitialDebugController::Inject(di::Injector& in) {
  in(adinCubeInterstitialClickedStream);
  in(adinCubeInterstitialErrorStream);
  in(adinCubeInterstitialCachedStream);
  in(adinCubeInterstitialHiddenStream);
  in(adinCubeInterstitialShownStream);
  in(adinCubeInitializedStream);
  in(ads);
}

// Take(1) rather than First: the signal ends without a value when the ads never started.
void InterstitialDebugController::Initialize() {
  disposable.Add(rx::Observable<AdinCubeInitializedInfo>(*adinCubeInitializedStream)
                     .Take(1)
                     .Subscribe([this](const AdinCubeInitializedInfo&) { Trace(); }));
}

// The trace callbacks keep a reference to the ad service, so this has to run while the service
// still exists.
void InterstitialDebugController::Dispose() { disposable.Dispose(); }

// In the order of the wrappers above.
void InterstitialDebugController::Trace() {
  disposable.Add(TraceAdinCubeEvent(*adinCubeInterstitialClickedStream, *ads,
                                    "DEBUG : adinCubeInterstitialClickedStream", "AdinCube - Interstitial : Clicked"));
  // The initialisation controller loads again 5 s after each interstitial error, so repeated load
  // failures can bring this toast back at about that pace.
  disposable.Add(TraceAdinCubeEvent(*adinCubeInterstitialErrorStream, *ads, "DEBUG : adinCubeInterstitialErrorStream",
                                    "AdinCube - Interstitial : Error : "));
  // IsInterstitialReadyController counts this same event as a load, so its log entry helps explain
  // when readiness turns true.
  disposable.Add(TraceAdinCubeEvent(*adinCubeInterstitialCachedStream, *ads, "DEBUG : adinCubeInterstitialCachedStream",
                                    "AdinCube - Interstitial : Cached"));
  disposable.Add(TraceAdinCubeEvent(*adinCubeInterstitialHiddenStream, *ads, "DEBUG : adinCubeInterstitialHiddenStream",
                                    "AdinCube - Interstitial : Hidden"));
  disposable.Add(TraceAdinCubeEvent(*adinCubeInterstitialShownStream, *ads, "DEBUG : adinCubeInterstitialShownStream",
                                    "AdinCube - Interstitial : Shown"));
}

}  // namespace PluginsAdditions::AdinCubeAdditions::Rx::Controllers::Debug
