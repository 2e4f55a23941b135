/*
 * Keeps nine reactive properties in step with the settings store through one table built in the
 * constructor. Inject fills the properties from the store; InitializeController then subscribes
 * the request handlers and the hexagon counter, and hands the table the store to write to. The
 * handlers only assign properties, so publishing and saving both follow from the assignment. The
 * steps must run in that order, since initialisation dereferences the pointers that injection
 * sets.
 */
#include "player_data/user_additional_preferences/Controllers/UserAdditionalPreferencesController.hpp"

#include "core/exceptions/Exceptions.hpp"
#include "core/text/ToText.hpp"
#include "core/utils/SaturatingMath.hpp"

namespace Velmora::Scripts::UserAdditionalPreferences {
namespace {

// The value types, by a name that member functions of the same name do not hide.
namespace Values = ::Velmora::Scripts::UserAdditionalPreferences;
using Mode = WantToUpdateUserXP::UserXpUpdateMode;

// The experience after `request`, saturating to the 32-bit range.
int32_t UpdatedXP(int32_t old, const WantToUpdateUserXP& request) {
  // Reset takes the amount as it stands, even a negative one. The other modes clamp: 2147483647
  // incremented by 1 stays 2147483647.
  switch (request.UpdateMode) {
    case Mode::Reset:
      return request.Amount;
    case Mode::Increment:
      return Common::Utils::SaturatingAdd(old, request.Amount);
    case Mode::Decrement:
      return Common::Utils::SaturatingSubtract(old, request.Amount);
    case Mode::Multiply:
      return Common::Utils::SaturatingMultiply(old, request.Amount);
  }
  // Every case above returns, so only a mode outside the four gets here. The throw comes before
  // UpdateUserXP assigns, which leaves the property untouched.
  throw Common::ArgumentOutOfRangeException(
      "UpdateMode", "Value " + Common::ToText(request.UpdateMode) + " not found for UpdateMode enum");
}

}  // namespace

// Each entry names the member of the value type that is stored, so a new property needs its own
// entry to be read and saved. Hoover alone defaults to on; with timed mode off by default, a fresh
// store counts hexagons from the start.
UserAdditionalPreferencesController::UserAdditionalPreferencesController() {
  // In the order in which a first start writes the keys.
  storedProperties.Switch(timedMode, TIMED_MODE_KEY, false, &TimedModeToggled::Toggled)
      .Switch(hooverMode, HOOVER_ACTIVATED_KEY, true, &HooverModeToggled::Toggled)
      .Integer(userXP, USER_XP_KEY, 0, &Values::UserXP::XPAmount)
      .Integer(userTimedModeBestScore, USER_TIMED_MODE_BEST_SCORE_KEY, 0, &Values::UserTimedModeBestScore::BestScore)
      .Integer(userHardCoreModeBestScore, USER_HARDCORE_MODE_BEST_SCORE_KEY, 0,
               &Values::UserHardCoreModeBestScore::BestScore)
      .Integer(totalHexagonsCompleted, USER_TOTAL_HEXAGONS_COMPLETED_KEY, 0, &Values::TotalHexagonsCompleted::Total)
      .Switch(tutorialNormalCompleted, USER_TUTORIAL_NORMAL_COMPLETED_KEY, false,
              &Values::TutorialNormalCompleted::Completed)
      .Switch(tutorialExpertCompleted, USER_TUTORIAL_EXPERT_COMPLETED_KEY, false,
              &Values::TutorialExpertCompleted::Completed)
      .Switch(tutorialHardCoreCompleted, USER_TUTORIAL_HARDCORE_COMPLETED_KEY, false,
              &Values::TutorialHardCoreCompleted::Completed);
}

void UserAdditionalPreferencesController::Inject(di::Injector& in) {
  in(settings);
  in(wantToToggleTimedMode);
  in(wantToToggleHoover);
  in(wantToUpdateUserXP);
  in(cheeseCompletedStreams);
  // Has to follow the injection of settings; without a store the properties keep the values they
  // already hold.
  if (settings != nullptr) storedProperties.Read(*settings);
}

// Works from the current amount: 50 with Multiply by 3 becomes 150.
void UserAdditionalPreferencesController::UpdateUserXP(const WantToUpdateUserXP& request) {
  userXP.SetValue({UpdatedXP(userXP.Value().XPAmount, request)});
}

void UserAdditionalPreferencesController::CountCompletedHexagon() {
  // Both switches are read when the hexagon completes, so a later mode change does not alter what
  // was counted.
  if (!timedMode.Value().Toggled && hooverMode.Value().Toggled)
    totalHexagonsCompleted.SetValue({Common::Utils::SaturatingIncrement(totalHexagonsCompleted.Value().Total)});
}

void UserAdditionalPreferencesController::InitializeController() {
  Disposable.Add(
      rx::Observable<WantToToggleTimedMode>(*wantToToggleTimedMode).Subscribe([this](const WantToToggleTimedMode&) {
        // Inverts the value held when the request arrives, so two requests in a row restore the
        // first state.
        timedMode.SetValue({!timedMode.Value().Toggled});
      }));
  Disposable.Add(rx::Observable<WantToToggleHoover>(*wantToToggleHoover).Subscribe([this](const WantToToggleHoover&) {
    hooverMode.SetValue({!hooverMode.Value().Toggled});
  }));
  Disposable.Add(
      rx::Observable<WantToUpdateUserXP>(*wantToUpdateUserXP).Subscribe([this](const WantToUpdateUserXP& request) {
        UpdateUserXP(request);
      }));

  // Merging gives one subscription for the whole board; with no streams the count simply never
  // moves.
  std::vector<rx::Observable<Hexagons::CheeseCompleted>> hexagons;
  hexagons.reserve(cheeseCompletedStreams.size());
  for (auto* stream : cheeseCompletedStreams) hexagons.emplace_back(*stream);
  Disposable.Add(
      rx::Merge(std::move(hexagons)).Subscribe([this](const Hexagons::CheeseCompleted&) { CountCompletedHexagon(); }));

  // Passing Disposable ties the write subscriptions to the same group as the handlers above.
  storedProperties.WriteChanges(*settings, Disposable);
}

rx::Subscription UserAdditionalPreferencesController::Subscribe(rx::ObserverPtr<TimedModeToggled> observer) {
  return timedMode.Subscribe(std::move(observer));
}
rx::Subscription UserAdditionalPreferencesController::Subscribe(rx::ObserverPtr<HooverModeToggled> observer) {
  return hooverMode.Subscribe(std::move(observer));
}
rx::Subscription UserAdditionalPreferencesController::Subscribe(rx::ObserverPtr<Values::UserXP> observer) {
  return userXP.Subscribe(std::move(observer));
}

}  // namespace Velmora::Scripts::UserAdditionalPreferences
