#pragma once
// Plays one warning haptic per value of its trigger.

#include "player_data/vibrations/Contracts/IHapticWarningVibrationStream.hpp"
#include "player_data/vibrations/Controllers/AbstractVibrationController.hpp"

namespace Common::Vibrations {

class HapticWarningVibrationController final
    : public AbstractVibrationController<IHapticWarningVibrationStream, sdk::HapticKind::Warning> {
 public:
  using Contracts = di::Interfaces<>;
};

}  // namespace Common::Vibrations
