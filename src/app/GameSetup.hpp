#pragma once
// What a run of the game is made of: the runtime, the project-wide container (stored settings,
// the run's random numbers, the data folder) that every scene's container falls back to, the
// registries of scene components and installers, and the scene that starts the run.

#include "app/CommandLine.hpp"
#include "core/utils/LocalClock.hpp"
#include "platform/di/DiContainer.hpp"
#include "platform/di/InstallerRegistry.hpp"
#include "platform/engine/ComponentRegistry.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/sdk/ads/DesktopAdMediation.hpp"
#include "platform/sdk/device/DesktopHaptics.hpp"
#include "platform/sdk/device/DesktopShare.hpp"
#include "platform/sdk/device/DesktopUrlOpener.hpp"
#include "platform/sdk/device/ServiceCallRecorder.hpp"
#include "platform/sdk/notifications/DesktopNotifications.hpp"
#include "platform/sdk/remote_config/DesktopRemoteConfig.hpp"
#include "platform/sdk/social/DesktopSocial.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/SqliteSettingsStore.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace Common::Configuration::Assets {
class ConfigAssetFile;
}

namespace app {

// The assets folder: --assets, else $VELMORA_ASSETS, else "assets" beside or above the program,
// else the source tree's.
std::filesystem::path FindAssetsFolder(const AppOptions& options);

// Registers every scene component and installer of the game; loads the configuration asset of
// `assets` (merged with the override file, when given) that the global config installer binds.
std::shared_ptr<Common::Configuration::Assets::ConfigAssetFile> RegisterGame(
    engine::ComponentRegistry& components, di::InstallerRegistry& installers, const std::filesystem::path& assets,
    const std::optional<std::filesystem::path>& configOverrides = std::nullopt);

// What every scene's container finds in the project-wide one: the stored settings, the local
// clock, the run's random numbers, the data folder and the outside services. The program binds
// its own (SQLite settings, the system clock, the desktop stand-ins); a test binds its
// recording fakes. The outside services are reached through getters because they are made
// once the runtime exists, after the project container has started; a getter that answers
// nullptr counts as not bound.
struct ProjectServices {
  storage::ISettingsStore& settings;
  Common::Date::ILocalClock& localClock;
  engine::Random& random;
  storage::DataFolder& dataFolder;
  std::function<sdk::IRemoteConfig*()> remoteConfig;
  std::function<sdk::ISocial*()> social;
  std::function<sdk::IAdMediation*()> adMediation;
  std::function<sdk::IUrlOpener*()> urlOpener;
  std::function<sdk::IHaptics*()> haptics;
  std::function<sdk::IShare*()> share;
  std::function<sdk::INotifications*()> notifications;
};

// Binds `services` into `project` (which the caller then starts).
void BindProjectServices(di::DiContainer& project, const ProjectServices& services);

class GameSetup {
 public:
  GameSetup(const AppOptions& options, storage::DataFolder& dataFolder);
  ~GameSetup();
  GameSetup(const GameSetup&) = delete;
  GameSetup& operator=(const GameSetup&) = delete;

  engine::Runtime& runtime() { return *runtime_; }
  di::DiContainer& projectContainer() { return project_; }
  // The desktop ad service; nullptr once shut down.
  sdk::DesktopAdMediation* adMediation() { return adMediation_.get(); }

  // Loads --scene (default: the boot scene, index 0) before the first frame.
  void LoadStartScene();
  // Unloads the scene (its container's Dispose, then its objects) and saves the settings.
  void Shutdown();

 private:
  const AppOptions& options_;
  storage::DataFolder& dataFolder_;
  std::unique_ptr<storage::SqliteSettingsStore> settings_;
  std::shared_ptr<Common::Configuration::Assets::ConfigAssetFile> configAsset_;
  Common::Date::SystemLocalClock localClock_;
  engine::Random random_;
  engine::ComponentRegistry components_;
  di::InstallerRegistry installers_;
  di::DiContainer project_;
  std::unique_ptr<engine::Runtime> runtime_;
  // The outside services' desktop stand-ins; they post to the runtime, so they go before it.
  std::unique_ptr<sdk::DesktopRemoteConfig> remoteConfig_;
  std::unique_ptr<sdk::DesktopSocial> social_;
  std::unique_ptr<sdk::DesktopAdMediation> adMediation_;
  std::unique_ptr<sdk::ServiceCallRecorder> serviceCalls_;
  std::unique_ptr<sdk::DesktopUrlOpener> urlOpener_;
  std::unique_ptr<sdk::DesktopHaptics> haptics_;
  std::unique_ptr<sdk::DesktopShare> share_;
  std::unique_ptr<sdk::DesktopNotifications> notifications_;
  bool shutDown_ = false;
};

}  // namespace app
