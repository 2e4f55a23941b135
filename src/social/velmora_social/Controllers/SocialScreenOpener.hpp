#pragma once
// What every button that opens one of the platform's social screens does on a click: open the
// screen at once when the platform already holds a signed-in player; otherwise sign in first and
// open it on success, or ask for the sign-in error popup on failure.

#include "platform/sdk/social/ISocial.hpp"
#include "social/Controllers/SocialLoginController.hpp"
#include "social/velmora_social/Controllers/WantToShowSocialLoginErrorPopupController.hpp"

#include <functional>

namespace Velmora::Scripts::Social {

class SocialScreenOpener {
 public:
  // The owner's injected collaborators, set before the first click.
  void Set(sdk::ISocial* social, ::Social::SocialLoginController* socialLoginController,
           WantToShowSocialLoginErrorPopupController* errorPopupController);

  void OpenSignedIn(const std::function<void()>& showScreen);

 private:
  sdk::ISocial* social_ = nullptr;
  ::Social::SocialLoginController* socialLoginController_ = nullptr;
  WantToShowSocialLoginErrorPopupController* errorPopupController_ = nullptr;
};

}  // namespace Velmora::Scripts::Social
