/*
 * Follows rewarded videos through loading, showing and closing by echoing the service's events.
 * Initialize only waits for the first initialised signal; Trace then connects the seven streams to
 * TraceAdinCubeEvent, where the value type of a stream decides whether a message is added to the
 * fixed text. All subscriptions belong to one group, which Dispose releases.
 */
#include "services/ads/Controllers/Debug/RewardedDebugController.hpp"

#include "services/ads/Controllers/Debug/AdinCubeDebugTrace.hpp"

namespace PluginsAdditions::AdinCubeAdditions::Rx::Controllers::Debug {

// The streams come from InstallRewardedStreams, which is why the installer asks for the streams to
// be bound before the debug controllers.
void RewardedDebugController::Inject(di::Injector& in) {
  in(adinCubeRewardedClickedStream);
  in(adinCubeRewardedErrorStream);
  in(adinCubeRewardedFetchedStream);
  in(adinCubeRewardedFetchErrorStream);
  in(adinCubeRewardedCompletedStream);
  in(adinCubeRewardedHiddenStream);
  in(adinCubeRewardedShownStream);
  in(adinCubeInitializedStream);
  in(ads);
}

// Take(1) rather than First: the signal ends without a value when the ads never started.
void RewardedDebugController::Initialize() {
  // Trace adds to this same group from inside the callback, so disposing before the signal arrives
  // means the traces are never attached.
  disposable.Add(rx::Observable<AdinCubeInitializedInfo>(*adinCubeInitializedStream)
                     .Take(1)
                     .Subscribe([this](const AdinCubeInitializedInfo&) { Trace(); }));
}

void RewardedDebugController::Dispose() { disposable.Dispose(); }

// In the order of the wrappers above.
void RewardedDebugController::Trace() {
  disposable.Add(TraceAdinCubeEvent(*adinCubeRewardedClickedStream, *ads, "DEBUG : adinCubeRewardedClickedStream",
                                    "AdinCube - Rewarded : Clicked"));
  disposable.Add(TraceAdinCubeEvent(*adinCubeRewardedErrorStream, *ads, "DEBUG : adinCubeRewardedErrorStream",
                                    "AdinCube - Rewarded : Error : "));
  disposable.Add(TraceAdinCubeEvent(*adinCubeRewardedFetchedStream, *ads, "DEBUG : adinCubeRewardedFetchedStream",
                                    "AdinCube - Rewarded : Fetched"));
  // Kept apart from the Error stream above by its own label and text, so the log shows which of
  // the two streams a message came from.
  disposable.Add(TraceAdinCubeEvent(*adinCubeRewardedFetchErrorStream, *ads, "DEBUG : adinCubeRewardedFetchErrorStream",
                                    "AdinCube - Rewarded : FetchError : "));
  disposable.Add(TraceAdinCubeEvent(*adinCubeRewardedCompletedStream, *ads, "DEBUG : adinCubeRewardedCompletedStream",
                                    "AdinCube - Rewarded : Completed"));
  disposable.Add(TraceAdinCubeEvent(*adinCubeRewardedHiddenStream, *ads, "DEBUG : adinCubeRewardedHiddenStream",
                                    "AdinCube - Rewarded : Hidden"));
  disposable.Add(TraceAdinCubeEvent(*adinCubeRewardedShownStream, *ads, "DEBUG : adinCubeRewardedShownStream",
                                    "AdinCube - Rewarded : Shown"));
}

}  // namespace PluginsAdditions::AdinCubeAdditions::Rx::Controllers::Debug
