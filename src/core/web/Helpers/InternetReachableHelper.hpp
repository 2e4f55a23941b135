#pragma once
// Direct reads of the device's internet reachability at the moment of the call (the current
// runtime's application: its override, else its network probe).

#include "platform/engine/NetworkReachability.hpp"

namespace Common::Web {

struct InternetReachableHelper {
  static engine::NetworkReachability Reachability();
  // true unless the device is not reachable.
  static bool IsInternetConnected();
  // true only when reachable through the local network.
  static bool IsWifiConnected();
};

}  // namespace Common::Web
