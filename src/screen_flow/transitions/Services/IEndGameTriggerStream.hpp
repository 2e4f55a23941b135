#pragma once
// One empty value at each end of a game, published by the game logic.

#include "platform/rx/Rx.hpp"

namespace Transitions {

class IEndGameTriggerStream : public virtual rx::IObservable<rx::Unit> {};

}  // namespace Transitions
