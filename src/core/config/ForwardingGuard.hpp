#pragma once
// Marks a switch or union asset as forwarding a call for the time of the call. A call that
// arrives while the mark is set can only have come round through the asset's own sub-assets:
// the asset contains itself, and the call would never end, so it fails instead.

#include "core/config/ConfigAssetErrors.hpp"

#include <string>

namespace Common::Configuration::Assets {

class ForwardingGuard {
 public:
  ForwardingGuard(bool& forwarding, const std::string& assetName) : forwarding_(forwarding) {
    if (forwarding_) throw ConfigCycleException("The config asset '" + assetName + "' contains itself.");
    forwarding_ = true;
  }
  ~ForwardingGuard() { forwarding_ = false; }
  ForwardingGuard(const ForwardingGuard&) = delete;
  ForwardingGuard& operator=(const ForwardingGuard&) = delete;

 private:
  bool& forwarding_;
};

}  // namespace Common::Configuration::Assets
