#pragma once
// The account store and its three companions in a container of their own, fed by subjects and
// a clock set by the test, over a settings file that a restart reopens.

#include "core/injection/ContainerExtensions.hpp"
#include "platform/di/DiContainer.hpp"
#include "player_data/user/Controllers/ConsecutiveEndGameDaysController.hpp"
#include "player_data/user/Controllers/RateApplicationSavedInfoController.hpp"
#include "player_data/user/Controllers/TotalGamesCompletedController.hpp"
#include "player_data/user/Controllers/UserAccountAndPreferencesController.hpp"
#include "player_data/user/StoredSettingsFixture.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace stores_test {

class AccountStoreFixture {
 public:
  void Start() {
    using Common::Injection::ContainerExtensions;
    container_ = std::make_unique<di::DiContainer>();
    di::DiContainer& c = *container_;
    c.BindInstance(file.Store(), di::Interfaces<storage::ISettingsStore>{}, {.bindSelf = false});
    c.BindInstance(clock, di::Interfaces<Common::Date::ILocalClock>{}, {.bindSelf = false});
    c.BindInstance(endGame, di::Interfaces<Transitions::IEndGameTriggerStream>{}, {.bindSelf = false});
    c.BindInstance(toggleMusic, di::Interfaces<rx::IObservable<User::WantToToggleMusic>>{}, {.bindSelf = false});
    c.BindInstance(toggleSoundEffects, di::Interfaces<rx::IObservable<User::WantToToggleSoundEffects>>{},
                   {.bindSelf = false});
    c.BindInstance(toggleVibrations, di::Interfaces<rx::IObservable<User::WantToToggleVibrations>>{},
                   {.bindSelf = false});
    c.BindInstance(rateAccepted, di::Interfaces<rx::IObservable<User::RateApplicationAccepted>>{}, {.bindSelf = false});
    c.BindInstance(rateRefused, di::Interfaces<rx::IObservable<User::RateApplicationRefused>>{}, {.bindSelf = false});
    ContainerExtensions::BindController<User::UserAccountAndPreferencesController>(c);
    ContainerExtensions::BindController<User::ConsecutiveEndGameDaysController>(c);
    ContainerExtensions::BindController<User::TotalGamesCompletedController>(c);
    ContainerExtensions::BindController<User::RateApplicationSavedInfoController>(c);
    c.Start();
  }

  // Ends the run (the container is disposed) and starts again on what was saved.
  void Restart() {
    container_.reset();
    file.Reopen();
    Start();
  }

  User::IUserAccountAndPreferencesController& Account() {
    return container_->Resolve<User::IUserAccountAndPreferencesController>();
  }
  di::DiContainer& Container() { return *container_; }
  RecordingSettingsStore& Store() { return file.Store(); }

  SettingsFile file;
  FixedClock clock;
  EndGameTriggerStandIn endGame;
  rx::Subject<User::WantToToggleMusic> toggleMusic;
  rx::Subject<User::WantToToggleSoundEffects> toggleSoundEffects;
  rx::Subject<User::WantToToggleVibrations> toggleVibrations;
  rx::Subject<User::RateApplicationAccepted> rateAccepted;
  rx::Subject<User::RateApplicationRefused> rateRefused;

 private:
  std::unique_ptr<di::DiContainer> container_;  // last, so it is disposed before what it holds
};

}  // namespace stores_test
