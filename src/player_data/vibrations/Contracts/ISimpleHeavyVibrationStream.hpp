#pragma once
// The trigger of the heavy impact haptic: one empty value per pulse to play.

#include "platform/rx/Rx.hpp"

namespace Common::Vibrations {

class ISimpleHeavyVibrationStream : public virtual rx::IObservable<rx::Unit> {};

}  // namespace Common::Vibrations
