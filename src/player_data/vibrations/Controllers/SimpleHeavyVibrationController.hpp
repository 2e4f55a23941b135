#pragma once
// Plays one heavy impact haptic per value of its trigger.

#include "player_data/vibrations/Contracts/ISimpleHeavyVibrationStream.hpp"
#include "player_data/vibrations/Controllers/AbstractVibrationController.hpp"

namespace Common::Vibrations {

class SimpleHeavyVibrationController final
    : public AbstractVibrationController<ISimpleHeavyVibrationStream, sdk::HapticKind::HeavyImpact> {
 public:
  using Contracts = di::Interfaces<>;
};

}  // namespace Common::Vibrations
