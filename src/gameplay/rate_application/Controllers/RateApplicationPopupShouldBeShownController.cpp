/*
 * Decides whether the rate popup is due and publishes the answer as a flag. Two subscriptions are
 * chained: the first answer of the remote configuration starts the one on the games count, and
 * each count then runs Evaluate, which gathers the stored answers and thresholds for the pure rule
 * in IsDue.
 */
#include "gameplay/rate_application/Controllers/RateApplicationPopupShouldBeShownController.hpp"

#include "player_data/user/Contracts/IUserAccountAndPreferencesController.hpp"
#include "services/remote_config/Contracts/IConfigValuesService.hpp"
#include "services/velmora_remote_config/Helpers/RemoteConfigKeys.hpp"

namespace Velmora::Scripts::RateApplication {

using PluginsAdditions::FirebaseAdditions::RemoteConfig::FirebaseRemoteConfigInitializedInfo;
using Velmora::Scripts::RemoteConfig::RemoteConfigKeys;

void RateApplicationPopupShouldBeShownController::Inject(di::Injector& in) {
  in(userAccountAndPreferencesController);
  in(firebaseRemoteConfigInitializedStream);
  in(configValuesService);
}

// With a minimum of 5 and a frequency of 10, a player who has not answered is due from game 5.
// After an answer stored at game 5, game 14 is not due (9 games since) and game 15 is.
bool RateApplicationPopupShouldBeShownController::IsDue(int32_t gamesCount, bool accepted,
                                                        int32_t lastSubmittedGamesCount, int32_t minEndGameCount,
                                                        int32_t reminderFrequency) {
  if (accepted) return false;
  // Widened to 64 bits so that the subtraction below cannot overflow for any pair of 32-bit
  // counts.
  const int64_t games = gamesCount;
  // A stored 0 means no answer has been submitted yet, so the minimum applies instead of the
  // reminder distance.
  if (lastSubmittedGamesCount == 0) return games >= static_cast<int64_t>(minEndGameCount);
  return games - static_cast<int64_t>(lastSubmittedGamesCount) >= static_cast<int64_t>(reminderFrequency);
}

void RateApplicationPopupShouldBeShownController::InitializeController() {
  // The games count is followed only once remote configuration has answered, so the thresholds
  // read are the fetched ones; until then nothing is due.
  Disposable.Add(rx::Observable<FirebaseRemoteConfigInitializedInfo>(*firebaseRemoteConfigInitializedStream)
                     .Take(1)
                     .Subscribe([this](const FirebaseRemoteConfigInitializedInfo&) {
                       // The outer subscription ends after one value, so this one is put into
                       // Disposable itself.
                       Disposable.Add(rx::As<::User::TotalSessionsCompleted>(*userAccountAndPreferencesController)
                                          .Subscribe([this](const ::User::TotalSessionsCompleted& completed) {
                                            Evaluate(completed.GamesCount);
                                          }));
                     }));
}

void RateApplicationPopupShouldBeShownController::Evaluate(int32_t gamesCount) {
  auto& account = *userAccountAndPreferencesController;
  const bool accepted = account.RateApplicationClicked().Value().Toggled;
  bool due = false;
  // After an acceptance the thresholds are not read at all, and false is published for every later
  // count.
  if (!accepted) {
    due = IsDue(gamesCount, accepted, account.RateApplicationLastSubmittedSession().Value().GamesCountIndex,
                configValuesService->GetIntValue(RemoteConfigKeys::RateApplicationMinEndGameCount),
                configValuesService->GetIntValue(RemoteConfigKeys::RateApplicationReminderFrequency));
  }
  rateApplicationShouldBeShown.SetValue(due);
}

}  // namespace Velmora::Scripts::RateApplication
