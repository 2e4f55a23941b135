#include "social/Services/GameCenterAuthenticationService.hpp"

#include <utility>

namespace Social::Services {

StepRoutine GameCenterAuthenticationService::AppleLogin(LoginCallback callback) {
  return StepRoutine({[this, callback = std::move(callback)] { callBackLogin = callback; },
                      [this] {
                        isLoggedIn = false;
                        if (callBackLogin) callBackLogin(false);
                      }});
}

}  // namespace Social::Services
