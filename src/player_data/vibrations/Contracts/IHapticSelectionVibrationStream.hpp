#pragma once
// The trigger of the selection haptic: one empty value per pulse to play.

#include "platform/rx/Rx.hpp"

namespace Common::Vibrations {

class IHapticSelectionVibrationStream : public virtual rx::IObservable<rx::Unit> {};

}  // namespace Common::Vibrations
