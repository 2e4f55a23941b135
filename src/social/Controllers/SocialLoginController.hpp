#pragma once
// Signs the player in to the game services.
//
// At initialisation it activates the platform, then answers each sign-in request of start-up with
// one sign-in attempt and publishes its result as SocialInitializedInfo, failed or not, so start-up
// goes on either way. The results are replayed: a subscriber arriving after the answer still
// receives every result published so far. An answer that arrives after the container has been
// disposed is dropped.

#include "contracts/social/Signals/SocialSignals.hpp"
#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/engine/LifeToken.hpp"
#include "platform/rx/Rx.hpp"
#include "platform/sdk/social/ISocial.hpp"
#include "social/Contracts/ISocialLoginController.hpp"
#include "social/Services/IGameCenterAuthenticationService.hpp"

namespace Social {

class SocialLoginController : public Common::Injection::AbstractController,
                              public ISocialLoginController,
                              public virtual rx::IObservable<SocialInitializedInfo> {
 public:
  using Contracts = di::Interfaces<ISocialLoginController, rx::IObservable<SocialInitializedInfo>>;

  SocialLoginController();

  void Inject(di::Injector& in);

  void TryLoginAndCallMethod(LoginCallback callback) override;
  rx::IReadOnlyReactiveProperty<bool>& UserAuthenticated() override { return userAuthenticated; }

  rx::Subscription Subscribe(rx::ObserverPtr<SocialInitializedInfo> observer) override;

 protected:
  void InitializeController() override;

 private:
  sdk::ISocial* social = nullptr;
  rx::IObservable<WantToInitializeSocialInfo>* wantToInitializeSocialStream = nullptr;
  IGameCenterAuthenticationService* gameCenterAuthenticationService = nullptr;

  rx::ReactiveProperty<bool> userAuthenticated;
  rx::ReplaySubject<SocialInitializedInfo> socialInitializedInfoSubject;
  engine::LifeToken life;
};

}  // namespace Social
