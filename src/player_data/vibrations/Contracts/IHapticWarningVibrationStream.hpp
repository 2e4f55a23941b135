#pragma once
// The trigger of the warning haptic: one empty value per pulse to play.

#include "platform/rx/Rx.hpp"

namespace Common::Vibrations {

class IHapticWarningVibrationStream : public virtual rx::IObservable<rx::Unit> {};

}  // namespace Common::Vibrations
