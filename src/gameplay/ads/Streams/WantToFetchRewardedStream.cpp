/*
 * Merges the events after which a rewarded video may need loading into one stream of delayed
 * requests. Nothing is requested before the ad service signals that it is initialised. From then
 * on each cause becomes the same Unit value, so a subscriber cannot tell what led to a request.
 */
#include "gameplay/ads/Streams/WantToFetchRewardedStream.hpp"

#include "core/reactive/ObservableExtensions.hpp"

#include <string>

namespace Velmora::Scripts::Ad {

void WantToFetchRewardedStream::Inject(di::Injector& in) {
  in(adinCubeRewardedCompletedStream);
  in(adinCubeRewardedErrorStream);
  in(adinCubeRewardedFetchErrorStream);
  in(adinCubeRewardedHiddenStream);
  in(adinCubeInitializedStream);
  in(internetAvailableController);
}

rx::Observable<rx::Unit> WantToFetchRewardedStream::Describe() {
  using Common::Reactive::ObservableExtensions;
  using Common::Reactive::TimeSpan;
  // Takes any value type, so error texts and the availability flag can both be reduced to Unit and
  // merged.
  const auto unit = [](const auto&) { return rx::Unit{}; };
  rx::Observable<rx::Unit> requests =
      rx::Observable<rx::Unit>(*adinCubeInitializedStream)
          .Select([this, unit](const rx::Unit&) {
            // Switch drops the set merged for an earlier initialised signal, so a repeated signal
            // does not double later requests.
            return rx::Return(rx::Unit{})
                .Merge(rx::Observable<rx::Unit>(*adinCubeRewardedCompletedStream))
                .Merge(rx::Observable<std::string>(*adinCubeRewardedErrorStream).Select(unit))
                .Merge(rx::Observable<std::string>(*adinCubeRewardedFetchErrorStream).Select(unit))
                .Merge(rx::Observable<rx::Unit>(*adinCubeRewardedHiddenStream))
                .Merge(rx::Observable<bool>(internetAvailableController->InternetAvailable())
                           .Where([](bool available) { return available; })
                           .Select(unit));
          })
          .Switch();
  // Applied after the merge, so it covers failures too: a fetch that keeps failing is asked for
  // again only after the delay, not in a tight loop.
  return ObservableExtensions::DelayUnscaled(requests, TimeSpan(kDelaySeconds));
}

}  // namespace Velmora::Scripts::Ad
