/*
 * Turns clicks on two buttons into platform screens through one shared opener. Initialization
 * gives the opener its collaborators before it subscribes either button, since a click
 * dereferences them. The splash handler asks for the full list, while the end-game handler first
 * reduces the two stored switches to one board id.
 */
#include "social/velmora_social/Controllers/OpenLeaderboardListController.hpp"

#include "platform/engine/Application.hpp"
#include "platform/log/Log.hpp"
#include "social/velmora_social/Constants/GPGSIds.hpp"

namespace Velmora::Scripts::Social {

using Constants::GPGSIds;

std::string_view OpenLeaderboardListController::LeaderboardForSwitches(bool hooverOn, bool timedOn) {
  // Hoover is tested first, so the pair (false, true) gives the hardcore board and timedOn is not
  // looked at.
  if (!hooverOn) return GPGSIds::leaderboard_no_safety_net_hardcore;
  return timedOn ? GPGSIds::leaderboard_time_attack_expert : GPGSIds::leaderboard_normal;
}

void OpenLeaderboardListController::Inject(di::Injector& in) {
  in(showLeaderboardButton, "SplashMenu/ShowLeaderboardButton");
  in(endGameShowLeaderboardButton, "EndGameMenu/LeaderboardButton");
  in(social);
  in(socialLoginController);
  in(userAdditionalPreferencesController);
  in(wantToShowSocialLoginErrorPopupController);
}

void OpenLeaderboardListController::InitializeController() {
  opener.Set(social, socialLoginController, wantToShowSocialLoginErrorPopupController);
  Disposable.Add(endGameShowLeaderboardButton->OnClick().Subscribe([this](rx::Unit) {
    if (engine::Application::IsDebugBuild()) logging::Info("Trying to show Leaderboard");
    // The switches are read now, not when the sign-in answers.
    ShowAppropriateLeaderboardOnEndGameButton();
  }));
  Disposable.Add(showLeaderboardButton->OnClick().Subscribe([this](rx::Unit) {
    if (engine::Application::IsDebugBuild()) logging::Info("Trying to show Leaderboard");
    opener.OpenSignedIn([this] { social->ShowLeaderboardsUI(); });
  }));
}

void OpenLeaderboardListController::ShowAppropriateLeaderboardOnEndGameButton() {
  const std::string_view board =
      LeaderboardForSwitches(userAdditionalPreferencesController->HooverMode().Value().Toggled,
                             userAdditionalPreferencesController->TimedMode().Value().Toggled);
  // The callback holds its own copy of the view, so a switch flipped during the sign-in does not
  // change the board. The view copies no characters, so the id's text must outlive the wait.
  opener.OpenSignedIn([this, board] { social->ShowLeaderboardUI(board, sdk::BoardTimeScope::AllTime); });
}

}  // namespace Velmora::Scripts::Social
