#pragma once
// The day streak: at each end of a game, the first finished game of a calendar day adds one when
// the previous counted day was the day before, and resets the streak to 0 when a whole day
// without a counted game lies between. Days are the player's local calendar days, read from the
// injected clock once per end of a game.
//
// The last counted day is stored under CONSECUTIVE_END_GAME_LAST_END_GAME_KEY as the decimal tick
// count of that day's local midnight (plus the sub-millisecond part of the moment it was
// counted). A stored value that is not such a number counts as no day at all. While the clock
// shows a time less than one day after the stored day (also when it was set back before it),
// games change nothing.

#include "core/injection/AbstractController.hpp"
#include "core/utils/LocalClock.hpp"
#include "platform/di/Injector.hpp"
#include "platform/storage/ISettingsStore.hpp"
#include "player_data/user/Contracts/IUserAccountAndPreferencesController.hpp"
#include "screen_flow/transitions/Services/IEndGameTriggerStream.hpp"

namespace User {

class ConsecutiveEndGameDaysController : public Common::Injection::AbstractController {
 public:
  static constexpr const char* CONSECUTIVE_END_GAME_LAST_END_GAME_KEY = "consecutive_end_game_last_end_game_key";

  void Inject(di::Injector& in) {
    in(endGameTriggerStream);
    in(userAccountAndPreferences);
    in(settings);
    in(clock);
  }

 protected:
  void InitializeController() override;

 private:
  void OnEndGame();
  // The stored tick count, 0 when the key is missing or does not hold a valid one.
  int64_t ReadLastCountedDay() const;

  Transitions::IEndGameTriggerStream* endGameTriggerStream = nullptr;
  IUserAccountAndPreferencesController* userAccountAndPreferences = nullptr;
  storage::ISettingsStore* settings = nullptr;
  Common::Date::ILocalClock* clock = nullptr;
};

}  // namespace User
