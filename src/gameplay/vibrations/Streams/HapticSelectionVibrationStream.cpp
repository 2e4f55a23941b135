/*
 * Merges the clicks of the injected buttons and passes them on only while the haptics switch is
 * on.
 */
#include "gameplay/vibrations/Streams/HapticSelectionVibrationStream.hpp"

#include "gameplay/vibrations/Helpers/VibrationSwitch.hpp"
#include "platform/engine/ui/Button.hpp"

namespace Velmora::Scripts::Vibrations {

void HapticSelectionVibrationStream::Inject(di::Injector& in) {
  in(buttons, SELECTION_BUTTONS_ID);
  in(userAccountAndPreferences);
}

rx::Observable<rx::Unit> HapticSelectionVibrationStream::Describe() {
  std::vector<rx::Observable<rx::Unit>> clicks;
  clicks.reserve(buttons.size());
  for (auto* button : buttons) clicks.push_back(button->OnClick());
  // The button list is read when Describe runs, but the switch is read again at each click.
  return VibrationSwitch::WhileOn(rx::Merge(std::move(clicks)), *userAccountAndPreferences);
}

}  // namespace Velmora::Scripts::Vibrations
