#pragma once
// Sign-in to the other mobile platform's game centre. This build has no such platform: the
// service exists so the social feature's wiring is the same on both platforms.

#include "platform/engine/StepRoutine.hpp"
#include "social/Models/AppleAuthenticationData.hpp"

#include <functional>

namespace Social {

class IGameCenterAuthenticationService {
 public:
  using LoginCallback = std::function<void(bool)>;

  virtual ~IGameCenterAuthenticationService() = default;

  // A routine that, once driven to its end, calls `callback` with the sign-in's result.
  virtual engine::StepRoutine AppleLogin(LoginCallback callback) = 0;
  virtual AppleAuthenticationData GetAppleAuthData() = 0;
  virtual bool IsAppleLogged() = 0;
};

}  // namespace Social
