#pragma once
// Plays one light impact haptic per value of its trigger.

#include "player_data/vibrations/Contracts/ISimpleLightVibrationStream.hpp"
#include "player_data/vibrations/Controllers/AbstractVibrationController.hpp"

namespace Common::Vibrations {

class SimpleLightVibrationController final
    : public AbstractVibrationController<ISimpleLightVibrationStream, sdk::HapticKind::LightImpact> {
 public:
  using Contracts = di::Interfaces<>;
};

}  // namespace Common::Vibrations
