#pragma once
// The two leaderboard buttons. The splash menu's opens the platform's list of every board; the end
// menu's opens the all-time page of the board of the mode chosen by the stored switches at the
// moment of the click (see ShowAppropriateLeaderboardOnEndGameButton). Both sign the player in
// first when the platform holds nobody; a failed sign-in asks for the sign-in error popup and
// opens nothing.

#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/sdk/social/ISocial.hpp"
#include "player_data/user_additional_preferences/Contracts/IUserAdditionalPreferencesController.hpp"
#include "social/Controllers/SocialLoginController.hpp"
#include "social/velmora_social/Controllers/SocialScreenOpener.hpp"
#include "social/velmora_social/Controllers/WantToShowSocialLoginErrorPopupController.hpp"

#include <string_view>

namespace Velmora::Scripts::Social {

class OpenLeaderboardListController : public Common::Injection::AbstractController {
 public:
  using Contracts = di::Interfaces<>;

  // The board of the end menu's button: hoover on and timed on is the Expert board, hoover on and
  // timed off the Normal board, hoover off the HardCore board whatever the timed switch says.
  static std::string_view LeaderboardForSwitches(bool hooverOn, bool timedOn);

  void Inject(di::Injector& in);

 protected:
  void InitializeController() override;

 private:
  void ShowAppropriateLeaderboardOnEndGameButton();

  engine::Button* showLeaderboardButton = nullptr;
  engine::Button* endGameShowLeaderboardButton = nullptr;
  sdk::ISocial* social = nullptr;
  ::Social::SocialLoginController* socialLoginController = nullptr;
  UserAdditionalPreferences::IUserAdditionalPreferencesController* userAdditionalPreferencesController = nullptr;
  WantToShowSocialLoginErrorPopupController* wantToShowSocialLoginErrorPopupController = nullptr;
  SocialScreenOpener opener;
};

}  // namespace Velmora::Scripts::Social
