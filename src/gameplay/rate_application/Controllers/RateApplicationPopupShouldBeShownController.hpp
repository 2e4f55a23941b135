#pragma once
// Whether the rate prompt is due: false until remote configuration has first answered, then
// re-evaluated at each change of the stored games count (and once at subscription) from the
// stored answers and the remote thresholds. Readers read rateApplicationShouldBeShown.Value()
// when a button is pressed.

#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "services/remote_config/Signals/FirebaseRemoteConfigSignals.hpp"

namespace User {
class IUserAccountAndPreferencesController;
}
namespace PluginsAdditions::FirebaseAdditions::RemoteConfig {
class IConfigValuesService;
}

namespace Velmora::Scripts::RateApplication {

class RateApplicationPopupShouldBeShownController : public Common::Injection::AbstractController {
 public:
  void Inject(di::Injector& in);

  rx::ReactiveProperty<bool> rateApplicationShouldBeShown{false};

 protected:
  void InitializeController() override;

 private:
  ::User::IUserAccountAndPreferencesController* userAccountAndPreferencesController = nullptr;
  rx::IObservable<PluginsAdditions::FirebaseAdditions::RemoteConfig::FirebaseRemoteConfigInitializedInfo>*
      firebaseRemoteConfigInitializedStream = nullptr;
  PluginsAdditions::FirebaseAdditions::RemoteConfig::IConfigValuesService* configValuesService = nullptr;
};

}  // namespace Velmora::Scripts::RateApplication
