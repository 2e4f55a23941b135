#pragma once
// The splash menu's achievements button: each click opens the platform's achievements screen,
// signing the player in first when the platform holds nobody (a failed sign-in asks for the
// sign-in error popup and opens nothing).

#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/sdk/social/ISocial.hpp"
#include "social/Controllers/SocialLoginController.hpp"
#include "social/velmora_social/Controllers/SocialScreenOpener.hpp"
#include "social/velmora_social/Controllers/WantToShowSocialLoginErrorPopupController.hpp"

namespace Velmora::Scripts::Social {

class OpenAchievementListController : public Common::Injection::AbstractController {
 public:
  using Contracts = di::Interfaces<>;

  void Inject(di::Injector& in);

 protected:
  void InitializeController() override;

 private:
  engine::Button* showAchievementsButton = nullptr;
  sdk::ISocial* social = nullptr;
  ::Social::SocialLoginController* socialLoginController = nullptr;
  WantToShowSocialLoginErrorPopupController* wantToShowSocialLoginErrorPopupController = nullptr;
  SocialScreenOpener opener;
};

}  // namespace Velmora::Scripts::Social
