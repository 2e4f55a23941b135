#include "social/velmora_social/Controllers/SocialScreenOpener.hpp"

namespace Velmora::Scripts::Social {

void SocialScreenOpener::Set(sdk::ISocial* social, ::Social::SocialLoginController* socialLoginController,
                             WantToShowSocialLoginErrorPopupController* errorPopupController) {
  social_ = social;
  socialLoginController_ = socialLoginController;
  errorPopupController_ = errorPopupController;
}

void SocialScreenOpener::OpenSignedIn(const std::function<void()>& showScreen) {
  // The platform's own flag decides, not UserAuthenticated: the player may have signed out on the
  // platform's screens since the last attempt.
  if (social_->IsLocalPlayerAuthenticated()) {
    showScreen();
    return;
  }
  socialLoginController_->TryLoginAndCallMethod([errorPopup = errorPopupController_, showScreen](bool success) {
    if (success) {
      showScreen();
    } else {
      errorPopup->InformWantToShowErrorPopup();
    }
  });
}

}  // namespace Velmora::Scripts::Social
