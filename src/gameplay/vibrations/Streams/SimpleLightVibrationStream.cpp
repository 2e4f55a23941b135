/*
 * Merges the injected capture streams and turns the captures that pass a filter into unit values.
 */
#include "gameplay/vibrations/Streams/SimpleLightVibrationStream.hpp"

#include "gameplay/vibrations/Helpers/VibrationSwitch.hpp"

namespace Velmora::Scripts::Vibrations {

void SimpleLightVibrationStream::Inject(di::Injector& in) {
  in(captureStreams);
  in(userAccountAndPreferences);
}

rx::Observable<rx::Unit> SimpleLightVibrationStream::Describe() {
  std::vector<rx::Observable<Hexagons::BallCaptured>> captures;
  captures.reserve(captureStreams.size());
  for (auto* stream : captureStreams) captures.emplace_back(*stream);
  auto* preferences = userAccountAndPreferences;
  return rx::Merge(std::move(captures))
      .Where([preferences](const Hexagons::BallCaptured& captured) {
        // The index is tested first, so the switch is read only for captures with index 1; index 2
        // is dropped whatever the switch says.
        return captured.CapturedIndex == 1 && VibrationSwitch::IsOn(*preferences);
      })
      .AsUnitObservable();
}

}  // namespace Velmora::Scripts::Vibrations
