/*
 * Replaces the games count with its successor at each end of a game; at the largest integer the
 * value stays equal, so nothing is published.
 */
#include "player_data/user/Controllers/TotalGamesCompletedController.hpp"

#include "core/utils/SaturatingMath.hpp"

namespace User {

void TotalGamesCompletedController::InitializeController() {
  Disposable.Add(rx::Observable<rx::Unit>(*endGameTriggerStream).Subscribe([this](const rx::Unit&) {
    auto& games = userAccountAndPreferences->TotalSessionsCompleted();
    games.SetValue({Common::Utils::SaturatingIncrement(games.Value().GamesCount)});
  }));
}

}  // namespace User
