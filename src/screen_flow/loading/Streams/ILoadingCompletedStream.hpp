#pragma once
// One empty value once every start-up step has answered, replayed to later subscribers.

#include "platform/rx/Rx.hpp"

namespace Loading {

class ILoadingCompletedStream : public virtual rx::IObservable<rx::Unit> {};

}  // namespace Loading
