#pragma once
// The consent action for the ad service: at each consent-step signal it follows the stored
// consent (its current value at once, then each change): No gives Decline, Yes and Close give
// Accept. The consent step signals only once the consent is one of those three; a value that is
// none of them (never answered, or out of range in a damaged store) is logged and gives no
// action, so the ad service's start waits for a real answer instead of failing start-up.

#include "core/reactive/AbstractHotStream.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "player_data/user/Contracts/IUserAccountAndPreferencesController.hpp"
#include "screen_flow/consent/Models/ConsentType.hpp"
#include "screen_flow/consent/Signals/GdprSignals.hpp"
#include "services/ads/Contracts/ToImplementContracts.hpp"

#include <optional>

namespace Velmora::Scripts::Ad {

class AdinCubeUserConsentActionStream final
    : public Common::Reactive::AbstractReplayLastStream<AdinCube::AdinCubeConsentAction>,
      public AdinCube::IAdinCubeUserConsentActionStream {
 public:
  using Contracts = di::Interfaces<AdinCube::IAdinCubeUserConsentActionStream>;

  void Inject(di::Injector& in);

  // The action for `consent`; nothing for a value that is not an answer.
  static std::optional<AdinCube::AdinCubeConsentAction> ToConsentAction(::Gdpr::ConsentType consent);

 protected:
  rx::Observable<AdinCube::AdinCubeConsentAction> Describe() override;

 private:
  ::User::IUserAccountAndPreferencesController* userAccountAndPreferencesController = nullptr;
  rx::IObservable<::Gdpr::GdprInitializedInfo>* gdprInitializedInfoStream = nullptr;
};

}  // namespace Velmora::Scripts::Ad
