#pragma once
// Keeps the player's answer to the rate request: whether it was an acceptance, and the games
// count at that moment (read by the rule that decides when to ask again).

#include "contracts/user/Signals/RateApplicationSignals.hpp"
#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "player_data/user/Contracts/IUserAccountAndPreferencesController.hpp"

namespace User {

class RateApplicationSavedInfoController : public Common::Injection::AbstractController {
 public:
  void Inject(di::Injector& in) {
    in(rateApplicationAccepted);
    in(rateApplicationRefused);
    in(userAccountAndPreferences);
  }

  // Stores the answer, then the current games count as the count at the last answer.
  void UpdateAndSetRateApplicationClicked(bool accepted);

 protected:
  void InitializeController() override;

 private:
  rx::IObservable<RateApplicationAccepted>* rateApplicationAccepted = nullptr;
  rx::IObservable<RateApplicationRefused>* rateApplicationRefused = nullptr;
  IUserAccountAndPreferencesController* userAccountAndPreferences = nullptr;
};

}  // namespace User
