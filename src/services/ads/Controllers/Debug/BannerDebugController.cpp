/*
 * Reports the ad service's banner events to a developer. The first initialised signal runs Trace,
 * which passes each of the four banner streams to TraceAdinCubeEvent for writing out. The wait for
 * that signal and the traces share one disposable group, so a single Dispose ends whichever of
 * them are active.
 */
#include "services/ads/Controllers/Debug/BannerDebugController.hpp"

#include "services/ads/Controllers/Debug/AdinCubeDebugTrace.hpp"

namespace PluginsAdditions::AdinCubeAdditions::Rx::Controllers::Debug {

void BannerDebugController::Inject(di::Injector& in) {
  in(adinCubeBannerClickedStream);
  in(adinCubeBannerErrorStream);
  in(adinCubeBannerLoadedStream);
  in(adinCubeBannerShownStream);
  in(adinCubeInitializedStream);
  in(ads);
}

// Take(1) rather than First: the signal ends without a value when the ads never started.
void BannerDebugController::Initialize() {
  // The initialised signal comes again at each consent change; without the limit, Trace would
  // subscribe again and each event would be logged and toasted twice.
  disposable.Add(rx::Observable<AdinCubeInitializedInfo>(*adinCubeInitializedStream)
                     .Take(1)
                     .Subscribe([this](const AdinCubeInitializedInfo&) { Trace(); }));
}

void BannerDebugController::Dispose() { disposable.Dispose(); }

// In the order of the wrappers above.
void BannerDebugController::Trace() {
  disposable.Add(TraceAdinCubeEvent(*adinCubeBannerClickedStream, *ads, "DEBUG : adinCubeBannerClickedStream",
                                    "AdinCube - Banner : Clicked"));
  // The text ends in a separator because the service's message is appended: "no fill" is shown as
  // "AdinCube - Banner : Error : no fill".
  disposable.Add(TraceAdinCubeEvent(*adinCubeBannerErrorStream, *ads, "DEBUG : adinCubeBannerErrorStream",
                                    "AdinCube - Banner : Error : "));
  disposable.Add(TraceAdinCubeEvent(*adinCubeBannerLoadedStream, *ads, "DEBUG : adinCubeBannerLoadedStream",
                                    "AdinCube - Banner : Loaded"));
  disposable.Add(TraceAdinCubeEvent(*adinCubeBannerShownStream, *ads, "DEBUG : adinCubeBannerShownStream",
                                    "AdinCube - Banner : Shown"));
}

}  // namespace PluginsAdditions::AdinCubeAdditions::Rx::Controllers::Debug
