/*
 * Sends sign-in requests to the platform and carries each answer to the UserAuthenticated property
 * and then to the caller's callback. Start-up requests use the same path as direct callers, with a
 * callback that also publishes the result to the replay subject. The life token ties pending
 * answers to the controller's lifetime.
 */
#include "social/Controllers/SocialLoginController.hpp"

#include "platform/engine/Application.hpp"
#include "platform/log/Log.hpp"

#include <memory>
#include <utility>

namespace Social {

SocialLoginController::SocialLoginController()
    : userAuthenticated(false), socialInitializedInfoSubject(rx::ReplaySubject<SocialInitializedInfo>::Unbounded) {}

void SocialLoginController::Inject(di::Injector& in) {
  in(social);
  in(wantToInitializeSocialStream);
  in(gameCenterAuthenticationService);
}

void SocialLoginController::TryLoginAndCallMethod(LoginCallback callback) {
  // The answer may come after the controller is gone, so the watch is captured beside `this` and
  // tested before a member is touched.
  social->Authenticate([alive = life.Watch(), this, callback = std::move(callback)](bool success) {
    if (alive.expired()) return;
    // Set before the callback runs, so a callback that reads UserAuthenticated sees this answer
    // and not the previous one.
    userAuthenticated.SetValue(success);
    if (callback) callback(success);
  });
}

rx::Subscription SocialLoginController::Subscribe(rx::ObserverPtr<SocialInitializedInfo> observer) {
  return socialInitializedInfoSubject.Subscribe(std::move(observer));
}

void SocialLoginController::InitializeController() {
  // Must come before the subscription: a replayed request can arrive during Subscribe itself and
  // would call Authenticate at once.
  social->Activate();

  Disposable.Add(rx::Observable<WantToInitializeSocialInfo>(*wantToInitializeSocialStream)
                     .Subscribe([this](const WantToInitializeSocialInfo&) {
                       TryLoginAndCallMethod([this](bool result) {
                         if (engine::Application::IsDebugBuild())
                           logging::Info("wantToInitializeSocialStream result : {}", result ? "True" : "False");
                         socialInitializedInfoSubject.OnNext(SocialInitializedInfo{result});
                       });
                     }));
  // Sign-in answers still on their way once the container goes are dropped.
  Disposable.Add(rx::Subscription::Create([this] { life.Kill(); }));
}

}  // namespace Social
