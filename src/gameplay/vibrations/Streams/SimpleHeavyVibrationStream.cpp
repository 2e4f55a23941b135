/*
 * Builds its stream from a source that never emits, so the switch filter around it is never asked
 * about a value.
 */
#include "gameplay/vibrations/Streams/SimpleHeavyVibrationStream.hpp"

#include "gameplay/vibrations/Helpers/VibrationSwitch.hpp"

namespace Velmora::Scripts::Vibrations {

void SimpleHeavyVibrationStream::Inject(di::Injector& in) { in(userAccountAndPreferences); }

rx::Observable<rx::Unit> SimpleHeavyVibrationStream::Describe() {
  return VibrationSwitch::WhileOn(rx::Never<rx::Unit>(), *userAccountAndPreferences);
}

}  // namespace Velmora::Scripts::Vibrations
