#pragma once
// The popup layer's current state, read at once (Value) or observed (the current state on
// subscription, then every change). Only the popup machine writes it.

#include "platform/rx/Rx.hpp"
#include "screen_flow/popups/Entities/PopupState.hpp"

namespace Popups {

template <typename T>
class IPopupController {
 public:
  virtual ~IPopupController() = default;
  virtual rx::IReadOnlyReactiveProperty<PopupState<T>>& CurrentPopupState() = 0;
};

}  // namespace Popups
