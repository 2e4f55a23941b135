/*
 * Passes a source that never emits through the haptics switch, so the stream stays silent whether
 * the switch is on or off.
 */
#include "gameplay/vibrations/Streams/HapticSuccessVibrationStream.hpp"

#include "gameplay/vibrations/Helpers/VibrationSwitch.hpp"

namespace Velmora::Scripts::Vibrations {

void HapticSuccessVibrationStream::Inject(di::Injector& in) { in(userAccountAndPreferences); }

rx::Observable<rx::Unit> HapticSuccessVibrationStream::Describe() {
  return VibrationSwitch::WhileOn(rx::Never<rx::Unit>(), *userAccountAndPreferences);
}

}  // namespace Velmora::Scripts::Vibrations
