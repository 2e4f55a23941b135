#pragma once
// What the program gives every scene of the game, bound by the program's own BindProjectServices:
// stored settings, the local clock, the run's random numbers and a data folder of the test's
// own, with the recording fakes of the outside services; Attach registers every scene
// component and installer of the game in a harness. For the tests of the app library (it needs
// velmora_app).

#include "app/GameSetup.hpp"
#include "core/utils/LocalClock.hpp"
#include "platform/di/Di.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/SqliteSettingsStore.hpp"
#include "support/FakeAdMediation.hpp"
#include "support/FakeHaptics.hpp"
#include "support/FakeNotifications.hpp"
#include "support/FakeRemoteConfig.hpp"
#include "support/FakeShare.hpp"
#include "support/FakeSocial.hpp"
#include "support/FakeUrlOpener.hpp"
#include "support/GameHarness.hpp"
#include "support/ScratchFolder.hpp"

#include <memory>

namespace testing_support {

struct PlayerDevice {
  PlayerDevice() {
    app::BindProjectServices(
        project,
        {*settings, clock, random, dataFolder, [this]() -> sdk::IRemoteConfig* { return remoteConfig.get(); },
         [this]() -> sdk::ISocial* { return &social; }, [this]() -> sdk::IAdMediation* { return ads.get(); },
         [this]() -> sdk::IUrlOpener* { return &urls; }, [this]() -> sdk::IHaptics* { return &haptics; },
         [this]() -> sdk::IShare* { return &share; }, [this]() -> sdk::INotifications* { return &notifications; }});
    project.Start();
  }
  void Attach(GameHarness& game) {
    app::RegisterGame(game.components(), game.installers(), GameHarness::DefaultAssetsFolder());
    game.runtime().application().SetPersistentDataPath(folder.Path());
    remoteConfig = std::make_unique<FakeRemoteConfig>(game.runtime());
    ads = std::make_unique<FakeAdMediation>(game.runtime());
  }

  testing_support::ScratchFolder folder;
  storage::DataFolder dataFolder{folder.Path()};
  std::unique_ptr<storage::SqliteSettingsStore> settings = storage::SqliteSettingsStore::Open(folder / "settings.db");
  Common::Date::SystemLocalClock clock;
  engine::Random random{1};
  std::unique_ptr<FakeRemoteConfig> remoteConfig;
  FakeSocial social;
  std::unique_ptr<FakeAdMediation> ads;
  FakeUrlOpener urls;
  FakeHaptics haptics;
  FakeShare share;
  FakeNotifications notifications;
  di::DiContainer project;
};

}  // namespace testing_support
