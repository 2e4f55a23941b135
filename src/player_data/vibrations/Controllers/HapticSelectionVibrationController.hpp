#pragma once
// Plays one selection haptic per value of its trigger.

#include "player_data/vibrations/Contracts/IHapticSelectionVibrationStream.hpp"
#include "player_data/vibrations/Controllers/AbstractVibrationController.hpp"

namespace Common::Vibrations {

class HapticSelectionVibrationController final
    : public AbstractVibrationController<IHapticSelectionVibrationStream, sdk::HapticKind::Selection> {
 public:
  using Contracts = di::Interfaces<>;
};

}  // namespace Common::Vibrations
