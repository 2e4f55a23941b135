/*
 * Turns the accepted and refused signals into one stored answer, both through
 * UpdateAndSetRateApplicationClicked.
 */
#include "player_data/user/Controllers/RateApplicationSavedInfoController.hpp"

namespace User {

void RateApplicationSavedInfoController::InitializeController() {
  Disposable.Add(rx::Observable<RateApplicationAccepted>(*rateApplicationAccepted)
                     .Subscribe([this](const RateApplicationAccepted&) { UpdateAndSetRateApplicationClicked(true); }));
  Disposable.Add(
      rx::Observable<RateApplicationRefused>(*rateApplicationRefused).Subscribe([this](const RateApplicationRefused&) {
        UpdateAndSetRateApplicationClicked(false);
      }));
}

void RateApplicationSavedInfoController::UpdateAndSetRateApplicationClicked(bool accepted) {
  // Subscribers of the answer are told before the count below changes. A second refusal leaves
  // this value as it was, but still moves the count, say from 5 to 12.
  userAccountAndPreferences->RateApplicationClicked().SetValue({accepted});
  userAccountAndPreferences->RateApplicationLastSubmittedSession().SetValue(
      {userAccountAndPreferences->TotalSessionsCompleted().Value().GamesCount});
}

}  // namespace User
