#pragma once
// Plays one success haptic per value of its trigger.

#include "player_data/vibrations/Contracts/IHapticSuccessVibrationStream.hpp"
#include "player_data/vibrations/Controllers/AbstractVibrationController.hpp"

namespace Common::Vibrations {

class HapticSuccessVibrationController final
    : public AbstractVibrationController<IHapticSuccessVibrationStream, sdk::HapticKind::Success> {
 public:
  using Contracts = di::Interfaces<>;
};

}  // namespace Common::Vibrations
