#pragma once
// The game-centre sign-in of a build without a game centre: the login routine keeps the callback
// at its first step, waits for the end of the frame, then answers false; the authentication
// record stays empty and the player is never logged in.

#include "platform/di/Interfaces.hpp"
#include "social/Services/IGameCenterAuthenticationService.hpp"

namespace Social::Services {

class GameCenterAuthenticationService : public IGameCenterAuthenticationService {
 public:
  using Contracts = di::Interfaces<IGameCenterAuthenticationService>;

  StepRoutine AppleLogin(LoginCallback callback) override;
  AppleAuthenticationData GetAppleAuthData() override { return appleAuthData; }
  bool IsAppleLogged() override { return isLoggedIn; }

 private:
  AppleAuthenticationData appleAuthData;
  LoginCallback callBackLogin;
  bool isLoggedIn = false;
};

}  // namespace Social::Services
