#pragma once

namespace Transitions {

// The payload of every menu request: whether an interstitial is wanted between the old menu's
// hide and the new menu's show (honoured only if one is ready when the old menu has hidden).
struct WantToDisplayMenuParameters {
  bool WantToDisplayInterstitial = false;

  WantToDisplayMenuParameters() = default;
  explicit WantToDisplayMenuParameters(bool wantToDisplayInterstitial)
      : WantToDisplayInterstitial(wantToDisplayInterstitial) {}

  friend bool operator==(const WantToDisplayMenuParameters&, const WantToDisplayMenuParameters&) = default;
};

}  // namespace Transitions
