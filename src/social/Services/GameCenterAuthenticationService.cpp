#include "social/Services/GameCenterAuthenticationService.hpp"

#include <memory>
#include <utility>

namespace Social {

engine::StepRoutine GameCenterAuthenticationService::AppleLogin(LoginCallback callback) {
  // Whoever drives the routine may do so after the service is gone: each step checks first.
  std::weak_ptr<const void> alive = life_.Watch();
  return engine::StepRoutine({[this, alive, callback = std::move(callback)] {
                                if (!alive.expired()) callBackLogin = callback;
                              },
                              [this, alive] {
                                if (alive.expired()) return;
                                isLoggedIn = false;
                                if (callBackLogin) callBackLogin(false);
                              }});
}

}  // namespace Social
