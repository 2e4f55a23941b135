#pragma once
// The game's own store of stored settings (see the contract).
//
// The stored values are read when the container injects the store, before any controller is
// initialised; a missing key, or one that holds a value of another type, is written with its
// default then. From initialisation on:
// - each mode-switch request flips its switch;
// - each experience request updates the experience, saturating to the 32-bit range: Reset sets
//   the amount, Increment and Decrement add and subtract it, Multiply multiplies by it; a request
//   with any other mode raises ArgumentOutOfRangeException and changes nothing;
// - each completed hexagon, from any hexagon of the board, adds one to the hexagon count while
//   timed mode is off and hoover is on (saturating);
// - every change of a property is written under its key and saved at once.
// The keys, their defaults and stored forms are the one table in the constructor.

#include "contracts/hexagons/Signals/CheeseCompleted.hpp"
#include "core/injection/AbstractController.hpp"
#include "core/settings/StoredPropertyTable.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/storage/ISettingsStore.hpp"
#include "player_data/user_additional_preferences/Contracts/IUserAdditionalPreferencesController.hpp"
#include "player_data/user_additional_preferences/Signals/WantToUpdateUserXP.hpp"

#include <vector>

namespace Velmora::Scripts::UserAdditionalPreferences {

class UserAdditionalPreferencesController : public Common::Injection::AbstractController,
                                            public IUserAdditionalPreferencesController {
 public:
  using Contracts = di::Interfaces<IUserAdditionalPreferencesController, rx::IObservable<TimedModeToggled>,
                                   rx::IObservable<HooverModeToggled>,
                                   rx::IObservable<::Velmora::Scripts::UserAdditionalPreferences::UserXP>>;

  static constexpr const char* TIMED_MODE_KEY = "timed_mode";
  static constexpr const char* HOOVER_ACTIVATED_KEY = "hoover_activated";
  static constexpr const char* USER_XP_KEY = "user_xp";
  static constexpr const char* USER_TIMED_MODE_BEST_SCORE_KEY = "user_timed_mode_best_score";
  static constexpr const char* USER_HARDCORE_MODE_BEST_SCORE_KEY = "user_hardcore_mode_best_score";
  static constexpr const char* USER_TOTAL_HEXAGONS_COMPLETED_KEY = "total_hexagons_completed";
  static constexpr const char* USER_TUTORIAL_NORMAL_COMPLETED_KEY = "tutorial_normal_completed";
  static constexpr const char* USER_TUTORIAL_EXPERT_COMPLETED_KEY = "tutorial_expert_completed";
  static constexpr const char* USER_TUTORIAL_HARDCORE_COMPLETED_KEY = "tutorial_hardcore_completed";

  UserAdditionalPreferencesController();

  void Inject(di::Injector& in);

  rx::ReactiveProperty<TimedModeToggled>& TimedMode() override { return timedMode; }
  rx::ReactiveProperty<HooverModeToggled>& HooverMode() override { return hooverMode; }
  rx::ReactiveProperty<::Velmora::Scripts::UserAdditionalPreferences::UserXP>& UserXP() override { return userXP; }
  rx::ReactiveProperty<::Velmora::Scripts::UserAdditionalPreferences::UserTimedModeBestScore>& UserTimedModeBestScore()
      override {
    return userTimedModeBestScore;
  }
  rx::ReactiveProperty<::Velmora::Scripts::UserAdditionalPreferences::UserHardCoreModeBestScore>&
  UserHardCoreModeBestScore() override {
    return userHardCoreModeBestScore;
  }
  rx::ReactiveProperty<::Velmora::Scripts::UserAdditionalPreferences::TotalHexagonsCompleted>& TotalHexagonsCompleted()
      override {
    return totalHexagonsCompleted;
  }
  rx::ReactiveProperty<::Velmora::Scripts::UserAdditionalPreferences::TutorialNormalCompleted>&
  TutorialNormalCompleted() override {
    return tutorialNormalCompleted;
  }
  rx::ReactiveProperty<::Velmora::Scripts::UserAdditionalPreferences::TutorialExpertCompleted>&
  TutorialExpertCompleted() override {
    return tutorialExpertCompleted;
  }
  rx::ReactiveProperty<::Velmora::Scripts::UserAdditionalPreferences::TutorialHardCoreCompleted>&
  TutorialHardCoreCompleted() override {
    return tutorialHardCoreCompleted;
  }

  rx::Subscription Subscribe(rx::ObserverPtr<TimedModeToggled> observer) override;
  rx::Subscription Subscribe(rx::ObserverPtr<HooverModeToggled> observer) override;
  rx::Subscription Subscribe(rx::ObserverPtr<::Velmora::Scripts::UserAdditionalPreferences::UserXP> observer) override;

 protected:
  void InitializeController() override;

 private:
  void UpdateUserXP(const WantToUpdateUserXP& request);
  void CountCompletedHexagon();

  storage::ISettingsStore* settings = nullptr;
  rx::IObservable<WantToToggleTimedMode>* wantToToggleTimedMode = nullptr;
  rx::IObservable<WantToToggleHoover>* wantToToggleHoover = nullptr;
  rx::IObservable<WantToUpdateUserXP>* wantToUpdateUserXP = nullptr;
  // One per hexagon of the board; none outside a board.
  std::vector<rx::IObservable<Hexagons::CheeseCompleted>*> cheeseCompletedStreams;

  rx::ReactiveProperty<TimedModeToggled> timedMode;
  rx::ReactiveProperty<HooverModeToggled> hooverMode;
  rx::ReactiveProperty<::Velmora::Scripts::UserAdditionalPreferences::UserXP> userXP;
  rx::ReactiveProperty<::Velmora::Scripts::UserAdditionalPreferences::UserTimedModeBestScore> userTimedModeBestScore;
  rx::ReactiveProperty<::Velmora::Scripts::UserAdditionalPreferences::UserHardCoreModeBestScore>
      userHardCoreModeBestScore;
  rx::ReactiveProperty<::Velmora::Scripts::UserAdditionalPreferences::TotalHexagonsCompleted> totalHexagonsCompleted;
  rx::ReactiveProperty<::Velmora::Scripts::UserAdditionalPreferences::TutorialNormalCompleted> tutorialNormalCompleted;
  rx::ReactiveProperty<::Velmora::Scripts::UserAdditionalPreferences::TutorialExpertCompleted> tutorialExpertCompleted;
  rx::ReactiveProperty<::Velmora::Scripts::UserAdditionalPreferences::TutorialHardCoreCompleted>
      tutorialHardCoreCompleted;
  // Every property above with its key, default and stored form; declared after them, as it
  // refers to them.
  Common::Settings::StoredPropertyTable storedProperties;
};

}  // namespace Velmora::Scripts::UserAdditionalPreferences
