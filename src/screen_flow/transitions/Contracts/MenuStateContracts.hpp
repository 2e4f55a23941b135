#pragma once
// The current menu state, read at once or observed.

#include "platform/rx/Rx.hpp"
#include "screen_flow/transitions/Models/MenuState.hpp"

namespace Transitions {

class ICurrentMenuStateController {
 public:
  virtual ~ICurrentMenuStateController() = default;
  virtual rx::IReadOnlyReactiveProperty<MenuState>& CurrentMenuState() = 0;
};

// The current state on subscription, then each change.
class ICurrentMenuStateStream : public virtual rx::IObservable<MenuState> {};

}  // namespace Transitions
