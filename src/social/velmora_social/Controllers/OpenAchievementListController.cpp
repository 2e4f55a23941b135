/*
 * Hands the injected collaborators to the opener, then subscribes to the button, so that a click
 * shows the achievements screen at once or from the sign-in's success callback.
 */
#include "social/velmora_social/Controllers/OpenAchievementListController.hpp"

#include "platform/engine/Application.hpp"
#include "platform/log/Log.hpp"

namespace Velmora::Scripts::Social {

void OpenAchievementListController::Inject(di::Injector& in) {
  in(showAchievementsButton, "SplashMenu/ShowAchievementsButton");
  in(social);
  in(socialLoginController);
  in(wantToShowSocialLoginErrorPopupController);
}

void OpenAchievementListController::InitializeController() {
  // The opener's pointers are null until this call, so it comes before the subscription.
  opener.Set(social, socialLoginController, wantToShowSocialLoginErrorPopupController);
  Disposable.Add(showAchievementsButton->OnClick().Subscribe([this](rx::Unit) {
    if (engine::Application::IsDebugBuild()) logging::Info("Trying to show Achievments");
    opener.OpenSignedIn([this] { social->ShowAchievementsUI(); });
  }));
}

}  // namespace Velmora::Scripts::Social
