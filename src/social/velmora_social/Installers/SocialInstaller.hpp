#pragma once
// The social feature: the achievement rules, the leaderboards, the sign-in, the three screen
// buttons and the sign-in error popup request, and the game-centre sign-in service.
//
// Needs from elsewhere: the game-services platform as sdk::ISocial, start-up's sign-in request
// stream, the game-mode store, and the scene's buttons "SplashMenu/ShowAchievementsButton",
// "SplashMenu/ShowLeaderboardButton" and "EndGameMenu/LeaderboardButton".

#include "core/injection/ContainerExtensions.hpp"
#include "platform/di/Installer.hpp"
#include "social/Controllers/SocialLoginController.hpp"
#include "social/Services/GameCenterAuthenticationService.hpp"
#include "social/velmora_social/Controllers/OpenAchievementListController.hpp"
#include "social/velmora_social/Controllers/OpenLeaderboardListController.hpp"
#include "social/velmora_social/Controllers/WantToShowSocialLoginErrorPopupController.hpp"
#include "social/velmora_social/Installers/AchievementsInstaller.hpp"
#include "social/velmora_social/Installers/LeaderboardsInstaller.hpp"

namespace Velmora::Scripts::Social {

class SocialInstaller : public di::Installer {
 public:
  void InstallBindings(di::DiContainer& container) override {
    using Common::Injection::ContainerExtensions;
    AchievementsInstaller().InstallBindings(container);
    LeaderboardsInstaller().InstallBindings(container);
    ContainerExtensions::BindController<::Social::SocialLoginController>(container);
    ContainerExtensions::BindController<OpenAchievementListController>(container);
    ContainerExtensions::BindController<OpenLeaderboardListController>(container);
    ContainerExtensions::BindController<WantToShowSocialLoginErrorPopupController>(container);
    ContainerExtensions::BindService<::Social::GameCenterAuthenticationService>(container);
  }
};

}  // namespace Velmora::Scripts::Social
