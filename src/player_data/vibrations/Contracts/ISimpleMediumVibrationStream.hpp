#pragma once
// The trigger of the medium impact haptic: one empty value per pulse to play.

#include "platform/rx/Rx.hpp"

namespace Common::Vibrations {

class ISimpleMediumVibrationStream : public virtual rx::IObservable<rx::Unit> {};

}  // namespace Common::Vibrations
