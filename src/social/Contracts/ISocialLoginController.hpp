#pragma once
// The player's sign-in to the game services, as every social feature reads it.
//
// - TryLoginAndCallMethod asks the platform to sign the local player in and returns at once; when
//   the platform answers, UserAuthenticated takes the answer first, then `callback` receives it.
// - UserAuthenticated is false until the first attempt answers, then holds the answer of the
//   latest attempt. It publishes its current value on subscription and then each change only; it
//   does not follow a sign-out made later on the platform's own screens.

#include "platform/rx/IReadOnlyReactiveProperty.hpp"

#include <functional>

namespace Social {

class ISocialLoginController {
 public:
  using LoginCallback = std::function<void(bool)>;

  virtual ~ISocialLoginController() = default;

  virtual void TryLoginAndCallMethod(LoginCallback callback) = 0;
  virtual rx::IReadOnlyReactiveProperty<bool>& UserAuthenticated() = 0;
};

}  // namespace Social
