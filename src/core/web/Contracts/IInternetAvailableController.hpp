#pragma once
// Whether the device can reach the internet, as a reactive flag.

#include "platform/rx/ReadOnlyReactiveProperty.hpp"

namespace Common::Web {

class IInternetAvailableController {
 public:
  virtual ~IInternetAvailableController() = default;

  // false until the first frame after the controller has started, then true exactly while the
  // device reports some reachability. Hands its current value to a new subscriber, then
  // publishes changes only.
  virtual rx::ReadOnlyReactiveProperty<bool> InternetAvailable() = 0;
};

}  // namespace Common::Web
