#pragma once
// The ad-mediation step of start-up: the request to start the ads and the answer once they are started with the
// player's consent. Both carry nothing.

namespace PluginsAdditions::AdinCubeAdditions {

struct WantToInitializeAdinCubeInfo {
  friend bool operator==(const WantToInitializeAdinCubeInfo&, const WantToInitializeAdinCubeInfo&) = default;
};

struct AdinCubeInitializedInfo {
  friend bool operator==(const AdinCubeInitializedInfo&, const AdinCubeInitializedInfo&) = default;
};

}  // namespace PluginsAdditions::AdinCubeAdditions
