/*
 * Declares a unit stream that also implements the selection-haptic contract, the one type listed
 * in its Contracts.
 */
#pragma once
// A selection haptic for every click of a button bound under "Vibration/Selection", while the
// haptics switch is on.

#include "core/reactive/AbstractHotStream.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "player_data/user/Contracts/IUserAccountAndPreferencesController.hpp"
#include "player_data/vibrations/Contracts/IHapticSelectionVibrationStream.hpp"

#include <vector>

namespace engine {
class Button;
}

namespace Velmora::Scripts::Vibrations {

class HapticSelectionVibrationStream final : public Common::Reactive::AbstractHotStream<rx::Unit>,
                                             public Common::Vibrations::IHapticSelectionVibrationStream {
 public:
  using Contracts = di::Interfaces<Common::Vibrations::IHapticSelectionVibrationStream>;

  // Inject asks for the button list under this text, so a button bound under another identifier is
  // not picked up.
  static constexpr const char* SELECTION_BUTTONS_ID = "Vibration/Selection";

  void Inject(di::Injector& in);

 protected:
  rx::Observable<rx::Unit> Describe() override;

 private:
  // Plain pointers that this class never deletes; Describe calls each one, so the list must be
  // filled first.
  std::vector<engine::Button*> buttons;
  ::User::IUserAccountAndPreferencesController* userAccountAndPreferences = nullptr;
};

}  // namespace Velmora::Scripts::Vibrations
