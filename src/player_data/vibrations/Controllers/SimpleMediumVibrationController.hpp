#pragma once
// Plays one medium impact haptic per value of its trigger.

#include "player_data/vibrations/Contracts/ISimpleMediumVibrationStream.hpp"
#include "player_data/vibrations/Controllers/AbstractVibrationController.hpp"

namespace Common::Vibrations {

class SimpleMediumVibrationController final
    : public AbstractVibrationController<ISimpleMediumVibrationStream, sdk::HapticKind::MediumImpact> {
 public:
  using Contracts = di::Interfaces<>;
};

}  // namespace Common::Vibrations
