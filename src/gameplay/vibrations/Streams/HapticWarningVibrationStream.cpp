/*
 * Filters a never-emitting source by the haptics switch; the result has no values, but Describe
 * still needs the injected store.
 */
#include "gameplay/vibrations/Streams/HapticWarningVibrationStream.hpp"

#include "gameplay/vibrations/Helpers/VibrationSwitch.hpp"

namespace Velmora::Scripts::Vibrations {

void HapticWarningVibrationStream::Inject(di::Injector& in) { in(userAccountAndPreferences); }

rx::Observable<rx::Unit> HapticWarningVibrationStream::Describe() {
  return VibrationSwitch::WhileOn(rx::Never<rx::Unit>(), *userAccountAndPreferences);
}

}  // namespace Velmora::Scripts::Vibrations
