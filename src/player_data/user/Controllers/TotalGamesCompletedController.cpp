#include "player_data/user/Controllers/TotalGamesCompletedController.hpp"

#include <limits>

namespace User {

void TotalGamesCompletedController::InitializeController() {
  Disposable.Add(rx::Observable<rx::Unit>(*endGameTriggerStream).Subscribe([this](const rx::Unit&) {
    auto& games = userAccountAndPreferences->TotalSessionsCompleted();
    const int32_t count = games.Value().GamesCount;
    games.SetValue({count == std::numeric_limits<int32_t>::max() ? count : count + 1});
  }));
}

}  // namespace User
