#pragma once
// The trigger of the success haptic: one empty value per pulse to play.

#include "platform/rx/Rx.hpp"

namespace Common::Vibrations {

class IHapticSuccessVibrationStream : public virtual rx::IObservable<rx::Unit> {};

}  // namespace Common::Vibrations
