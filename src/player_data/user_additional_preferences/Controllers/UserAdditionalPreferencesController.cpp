#include "player_data/user_additional_preferences/Controllers/UserAdditionalPreferencesController.hpp"

#include "core/exceptions/Exceptions.hpp"
#include "core/settings/StoredSettingsHelper.hpp"
#include "core/text/ToText.hpp"
#include "core/utils/SaturatingMath.hpp"

namespace Velmora::Scripts::UserAdditionalPreferences {
namespace {

using Common::Settings::StoredSettingsHelper;
// The value types, by a name that member functions of the same name do not hide.
namespace Values = ::Velmora::Scripts::UserAdditionalPreferences;
using Mode = WantToUpdateUserXP::UserXpUpdateMode;

// The experience after `request`, saturating to the 32-bit range.
int32_t UpdatedXP(int32_t old, const WantToUpdateUserXP& request) {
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
  throw Common::ArgumentOutOfRangeException(
      "UpdateMode", "Value " + Common::ToText(request.UpdateMode) + " not found for UpdateMode enum");
}

// Writes every later value of `property` (not the one it hands over on subscription) and saves.
template <typename T, typename Write>
rx::Subscription WriteChanges(rx::ReactiveProperty<T>& property, Write write) {
  return property.AsObservable().Skip(1).Subscribe([write](const T& value) { write(value); });
}

}  // namespace

void UserAdditionalPreferencesController::Inject(di::Injector& in) {
  in(settings);
  in(wantToToggleTimedMode);
  in(wantToToggleHoover);
  in(wantToUpdateUserXP);
  in(cheeseCompletedStreams);
  if (settings != nullptr) ReadStoredValues();
}

bool UserAdditionalPreferencesController::GetOrCreateToggledProperty(storage::ISettingsStore& store,
                                                                     const std::string& key, int32_t defaultValue) {
  return StoredSettingsHelper::GetOrCreateInt(store, key, defaultValue) == 1;
}

int32_t UserAdditionalPreferencesController::GetOrCreateIntProperty(storage::ISettingsStore& store,
                                                                    const std::string& key, int32_t defaultValue) {
  return StoredSettingsHelper::GetOrCreateInt(store, key, defaultValue);
}

void UserAdditionalPreferencesController::ReadStoredValues() {
  storage::ISettingsStore& store = *settings;
  timedMode.SetValue({GetOrCreateToggledProperty(store, TIMED_MODE_KEY, 0)});
  hooverMode.SetValue({GetOrCreateToggledProperty(store, HOOVER_ACTIVATED_KEY, 1)});
  userXP.SetValue({GetOrCreateIntProperty(store, USER_XP_KEY, 0)});
  userTimedModeBestScore.SetValue({GetOrCreateIntProperty(store, USER_TIMED_MODE_BEST_SCORE_KEY, 0)});
  userHardCoreModeBestScore.SetValue({GetOrCreateIntProperty(store, USER_HARDCORE_MODE_BEST_SCORE_KEY, 0)});
  totalHexagonsCompleted.SetValue({GetOrCreateIntProperty(store, USER_TOTAL_HEXAGONS_COMPLETED_KEY, 0)});
  tutorialNormalCompleted.SetValue({GetOrCreateToggledProperty(store, USER_TUTORIAL_NORMAL_COMPLETED_KEY, 0)});
  tutorialExpertCompleted.SetValue({GetOrCreateToggledProperty(store, USER_TUTORIAL_EXPERT_COMPLETED_KEY, 0)});
  tutorialHardCoreCompleted.SetValue({GetOrCreateToggledProperty(store, USER_TUTORIAL_HARDCORE_COMPLETED_KEY, 0)});
}

void UserAdditionalPreferencesController::UpdateUserXP(const WantToUpdateUserXP& request) {
  userXP.SetValue({UpdatedXP(userXP.Value().XPAmount, request)});
}

void UserAdditionalPreferencesController::CountCompletedHexagon() {
  if (!timedMode.Value().Toggled && hooverMode.Value().Toggled)
    totalHexagonsCompleted.SetValue({Common::Utils::SaturatingIncrement(totalHexagonsCompleted.Value().Total)});
}

void UserAdditionalPreferencesController::InitializeController() {
  Disposable.Add(
      rx::Observable<WantToToggleTimedMode>(*wantToToggleTimedMode).Subscribe([this](const WantToToggleTimedMode&) {
        timedMode.SetValue({!timedMode.Value().Toggled});
      }));
  Disposable.Add(rx::Observable<WantToToggleHoover>(*wantToToggleHoover).Subscribe([this](const WantToToggleHoover&) {
    hooverMode.SetValue({!hooverMode.Value().Toggled});
  }));
  Disposable.Add(
      rx::Observable<WantToUpdateUserXP>(*wantToUpdateUserXP).Subscribe([this](const WantToUpdateUserXP& request) {
        UpdateUserXP(request);
      }));

  std::vector<rx::Observable<Hexagons::CheeseCompleted>> hexagons;
  hexagons.reserve(cheeseCompletedStreams.size());
  for (auto* stream : cheeseCompletedStreams) hexagons.emplace_back(*stream);
  Disposable.Add(
      rx::Merge(std::move(hexagons)).Subscribe([this](const Hexagons::CheeseCompleted&) { CountCompletedHexagon(); }));

  storage::ISettingsStore* store = settings;
  Disposable.Add(WriteChanges(timedMode, [store](const TimedModeToggled& v) {
    StoredSettingsHelper::WriteBool(*store, TIMED_MODE_KEY, v.Toggled);
  }));
  Disposable.Add(WriteChanges(hooverMode, [store](const HooverModeToggled& v) {
    StoredSettingsHelper::WriteBool(*store, HOOVER_ACTIVATED_KEY, v.Toggled);
  }));
  Disposable.Add(WriteChanges(
      userXP, [store](const Values::UserXP& v) { StoredSettingsHelper::WriteInt(*store, USER_XP_KEY, v.XPAmount); }));
  Disposable.Add(WriteChanges(userTimedModeBestScore, [store](const Values::UserTimedModeBestScore& v) {
    StoredSettingsHelper::WriteInt(*store, USER_TIMED_MODE_BEST_SCORE_KEY, v.BestScore);
  }));
  Disposable.Add(WriteChanges(userHardCoreModeBestScore, [store](const Values::UserHardCoreModeBestScore& v) {
    StoredSettingsHelper::WriteInt(*store, USER_HARDCORE_MODE_BEST_SCORE_KEY, v.BestScore);
  }));
  Disposable.Add(WriteChanges(totalHexagonsCompleted, [store](const Values::TotalHexagonsCompleted& v) {
    StoredSettingsHelper::WriteInt(*store, USER_TOTAL_HEXAGONS_COMPLETED_KEY, v.Total);
  }));
  Disposable.Add(WriteChanges(tutorialNormalCompleted, [store](const Values::TutorialNormalCompleted& v) {
    StoredSettingsHelper::WriteBool(*store, USER_TUTORIAL_NORMAL_COMPLETED_KEY, v.Completed);
  }));
  Disposable.Add(WriteChanges(tutorialExpertCompleted, [store](const Values::TutorialExpertCompleted& v) {
    StoredSettingsHelper::WriteBool(*store, USER_TUTORIAL_EXPERT_COMPLETED_KEY, v.Completed);
  }));
  Disposable.Add(WriteChanges(tutorialHardCoreCompleted, [store](const Values::TutorialHardCoreCompleted& v) {
    StoredSettingsHelper::WriteBool(*store, USER_TUTORIAL_HARDCORE_COMPLETED_KEY, v.Completed);
  }));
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
