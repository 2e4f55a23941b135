#pragma once
// The consent step of start-up: the request to ask for (or read) the player's consent, and the answer once a consent is
// known. Both carry nothing.

namespace Gdpr {

struct WantToInitializeGdprInfo {
  friend bool operator==(const WantToInitializeGdprInfo&, const WantToInitializeGdprInfo&) = default;
};

struct GdprInitializedInfo {
  friend bool operator==(const GdprInitializedInfo&, const GdprInitializedInfo&) = default;
};

}  // namespace Gdpr
