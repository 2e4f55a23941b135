#pragma once
// Counts the finished games: each end of a game adds one to the stored games count (saturating
// at the largest stored integer).

#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "player_data/user/Contracts/IUserAccountAndPreferencesController.hpp"
#include "screen_flow/transitions/Services/IEndGameTriggerStream.hpp"

namespace User {

class TotalGamesCompletedController : public Common::Injection::AbstractController {
 public:
  void Inject(di::Injector& in) {
    in(endGameTriggerStream);
    in(userAccountAndPreferences);
  }

 protected:
  void InitializeController() override;

 private:
  Transitions::IEndGameTriggerStream* endGameTriggerStream = nullptr;
  IUserAccountAndPreferencesController* userAccountAndPreferences = nullptr;
};

}  // namespace User
