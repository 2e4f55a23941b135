#pragma once
// The attribution step of start-up: the request to start attribution and the answer once it is started. Both carry
// nothing.

namespace PluginsAdditions::AdjustAdditions {

struct WantToInitializeAdjustInfo {
  friend bool operator==(const WantToInitializeAdjustInfo&, const WantToInitializeAdjustInfo&) = default;
};

struct AdjustInitializedInfo {
  friend bool operator==(const AdjustInitializedInfo&, const AdjustInitializedInfo&) = default;
};

}  // namespace PluginsAdditions::AdjustAdditions
