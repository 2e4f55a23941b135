#pragma once
// Whether the rate prompt is due: false until remote configuration has first answered, then
// re-evaluated at each change of the stored games count (and once at subscription) from the
// stored answers and the remote thresholds. Readers read rateApplicationShouldBeShown.Value()
// when a button is pressed.
//
// Due, for the notified games count G: never after an acceptance; else G >= the first-prompt
// threshold while the player never answered (last answered count L of 0), and G - L >= the
// reminder frequency after a refusal. The arithmetic is done in 64 bits, so stored counts near
// the 32-bit limits (a damaged store) give a defined answer.

#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "services/remote_config/Signals/FirebaseRemoteConfigSignals.hpp"

#include <cstdint>

namespace User {
class IUserAccountAndPreferencesController;
}
namespace PluginsAdditions::FirebaseAdditions::RemoteConfig {
class IConfigValuesService;
}

namespace Velmora::Scripts::RateApplication {

class RateApplicationPopupShouldBeShownController : public Common::Injection::AbstractController {
 public:
  using Contracts = di::Interfaces<>;

  void Inject(di::Injector& in);

  // The due rule for games count `gamesCount`, the stored answer and the two thresholds.
  static bool IsDue(int32_t gamesCount, bool accepted, int32_t lastSubmittedGamesCount, int32_t minEndGameCount,
                    int32_t reminderFrequency);

  rx::ReactiveProperty<bool> rateApplicationShouldBeShown{false};

 protected:
  void InitializeController() override;

 private:
  void Evaluate(int32_t gamesCount);

  ::User::IUserAccountAndPreferencesController* userAccountAndPreferencesController = nullptr;
  rx::IObservable<PluginsAdditions::FirebaseAdditions::RemoteConfig::FirebaseRemoteConfigInitializedInfo>*
      firebaseRemoteConfigInitializedStream = nullptr;
  PluginsAdditions::FirebaseAdditions::RemoteConfig::IConfigValuesService* configValuesService = nullptr;
};

}  // namespace Velmora::Scripts::RateApplication
