/*
 * Wraps a source without values in the haptics switch filter, so subscribers receive nothing in
 * either position of the switch.
 */
#include "gameplay/vibrations/Streams/SimpleMediumVibrationStream.hpp"

#include "gameplay/vibrations/Helpers/VibrationSwitch.hpp"

namespace Velmora::Scripts::Vibrations {

void SimpleMediumVibrationStream::Inject(di::Injector& in) { in(userAccountAndPreferences); }

rx::Observable<rx::Unit> SimpleMediumVibrationStream::Describe() {
  return VibrationSwitch::WhileOn(rx::Never<rx::Unit>(), *userAccountAndPreferences);
}

}  // namespace Velmora::Scripts::Vibrations
