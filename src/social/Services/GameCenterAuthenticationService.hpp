#pragma once
// The game-centre sign-in of a build without a game centre: the login routine keeps the callback
// at its first step, waits for the end of the frame, then answers false; the authentication
// record stays empty and the player is never logged in. A routine driven after the service is
// gone does nothing.

#include "platform/di/Interfaces.hpp"
#include "platform/engine/LifeToken.hpp"
#include "social/Services/IGameCenterAuthenticationService.hpp"

namespace Social {

class GameCenterAuthenticationService : public IGameCenterAuthenticationService {
 public:
  using Contracts = di::Interfaces<IGameCenterAuthenticationService>;

  engine::StepRoutine AppleLogin(LoginCallback callback) override;
  AppleAuthenticationData GetAppleAuthData() override { return appleAuthData; }
  bool IsAppleLogged() override { return isLoggedIn; }

 private:
  AppleAuthenticationData appleAuthData;
  LoginCallback callBackLogin;
  bool isLoggedIn = false;
  engine::LifeToken life_;
};

}  // namespace Social
