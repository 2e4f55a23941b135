#pragma once
// The request to show the sign-in error popup: a screen button asked for a sign-in that failed or
// was refused.

namespace Velmora::Scripts::Social {

struct WantToShowSocialLoginErrorPopup {
  friend bool operator==(const WantToShowSocialLoginErrorPopup&, const WantToShowSocialLoginErrorPopup&) = default;
};

}  // namespace Velmora::Scripts::Social
