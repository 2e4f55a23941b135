#include "app/GameSetup.hpp"

#include "core/config/ConfigAssetLoader.hpp"
#include "core/config/Installers/GlobalConfigInstallerAsset.hpp"
#include "core/localization/LocalizationComponents.hpp"
#include "core/localization/LocalizationRegistration.hpp"
#include "core/safearea/SafeAreaComponents.hpp"
#include "core/utils/UtilsComponents.hpp"
#include "gameplay/GameplayComponents.hpp"
#include "gameplay/GameplayRegistration.hpp"
#include "platform/engine/EngineComponents.hpp"
#include "platform/engine/scene/SceneManager.hpp"
#include "platform/engine/ui/UiComponents.hpp"
#include "platform/log/Log.hpp"
#include "screen_flow/ScreenFlowComponents.hpp"

#include <unistd.h>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace app {
namespace {

bool IsAssetsFolder(const std::filesystem::path& folder) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(folder / "scenes" / "scenes.json", ignored);
}

std::filesystem::path ProgramFolder() {
  std::error_code error;
  auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path();
}

// A scene named on the command line: a build index when it is a whole number, else a name.
std::optional<int32_t> SceneIndex(const std::string& text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  return static_cast<int32_t>(std::stol(text));
}

}  // namespace

std::filesystem::path FindAssetsFolder(const AppOptions& options) {
  if (options.assetsDir) {
    if (!IsAssetsFolder(*options.assetsDir))
      throw std::runtime_error("no game assets in " + *options.assetsDir + " (scenes/scenes.json is missing)");
    return *options.assetsDir;
  }
  if (const char* env = std::getenv("VELMORA_ASSETS"); env && *env && IsAssetsFolder(env)) return env;
  std::filesystem::path program = ProgramFolder();
  for (auto folder = program; !folder.empty(); folder = folder.parent_path()) {
    if (IsAssetsFolder(folder / "assets")) return folder / "assets";
    if (folder == folder.parent_path()) break;
  }
  if (IsAssetsFolder(VELMORA_SOURCE_ASSETS)) return VELMORA_SOURCE_ASSETS;
  throw std::runtime_error("cannot find the game's assets folder; give it with --assets");
}

std::shared_ptr<Common::Configuration::Assets::ConfigAssetFile> RegisterGame(
    engine::ComponentRegistry& components, di::InstallerRegistry& installers, const std::filesystem::path& assets,
    const std::optional<std::filesystem::path>& configOverrides) {
  engine::RegisterEngineComponents(components);
  engine::RegisterUiComponents(components);
  Localization::RegisterComponents(components);
  Common::Engine::RegisterSafeAreaComponents(components);
  Core::RegisterUtilsComponents(components);
  ScreenFlow::RegisterComponents(components);
  Velmora::Scripts::Game::RegisterComponents(components);
  // The shipped localisation table is checked now: a table that does not load stops the start.
  Localization::RegisterInstallers(installers, assets);
  // The game's authored settings and progression table; a damaged asset stops the start with
  // the file and the field.
  Velmora::Scripts::Game::RegisterInstallers(installers, Velmora::Scripts::Game::GameAssets::Load(assets));
  // The authored configuration asset, with the real keys merged in from a file outside the
  // repository when one is given (--config-overrides or $VELMORA_CONFIG_OVERRIDES).
  auto config =
      Common::Configuration::Assets::LoadConfigAsset(assets / "Config" / "GlobalConfig.json", configOverrides);
  Common::Configuration::Assets::GlobalConfigInstallerAsset::Register(installers, config);
  return config;
}

static_assert(kMaxAdLatencySeconds == sdk::DesktopAdMediation::kMaxSeconds,
              "--ad-latency accepts what the desktop ad service keeps");

void BindProjectServices(di::DiContainer& project, const ProjectServices& services) {
  project.BindInstance(services.settings, di::Interfaces<storage::ISettingsStore>{}, {.bindSelf = false});
  project.BindInstance(services.localClock, di::Interfaces<Common::Date::ILocalClock>{}, {.bindSelf = false});
  project.BindInstance(services.random);
  project.BindInstance(services.dataFolder);
  project.BindGetter<sdk::IRemoteConfig>(services.remoteConfig);
  project.BindGetter<sdk::ISocial>(services.social);
  if (services.adMediation) project.BindGetter<sdk::IAdMediation>(services.adMediation);
  if (services.urlOpener) project.BindGetter<sdk::IUrlOpener>(services.urlOpener);
  if (services.haptics) project.BindGetter<sdk::IHaptics>(services.haptics);
  if (services.share) project.BindGetter<sdk::IShare>(services.share);
  if (services.notifications) project.BindGetter<sdk::INotifications>(services.notifications);
}

GameSetup::GameSetup(const AppOptions& options, storage::DataFolder& dataFolder)
    : options_(options), dataFolder_(dataFolder), random_(options.seed) {
  settings_ = storage::SqliteSettingsStore::Open(dataFolder_.File("settings.db"));
  // The outside services are made once the runtime exists (below); they are resolved when a
  // scene's container starts.
  BindProjectServices(
      project_,
      {*settings_, localClock_, random_, dataFolder_, [this]() -> sdk::IRemoteConfig* { return remoteConfig_.get(); },
       [this]() -> sdk::ISocial* { return social_.get(); },
       [this]() -> sdk::IAdMediation* { return adMediation_.get(); },
       [this]() -> sdk::IUrlOpener* { return urlOpener_.get(); }, [this]() -> sdk::IHaptics* { return haptics_.get(); },
       [this]() -> sdk::IShare* { return share_.get(); },
       [this]() -> sdk::INotifications* { return notifications_.get(); }});
  project_.Start();

  std::filesystem::path assets = FindAssetsFolder(options);
  configAsset_ = RegisterGame(
      components_, installers_, assets,
      options.configOverrides ? std::optional<std::filesystem::path>(*options.configOverrides) : std::nullopt);

  runtime_ = std::make_unique<engine::Runtime>();
  engine::Application& application = runtime_->application();
  if (options.language) application.SetLanguageOverride(*options.language);
  if (options.devAids) application.SetDeveloperAids(true);
  if (options.adDebug) {
    if (application.DeveloperAids())
      application.SetAdDebug(true);
    else
      logging::Warning("--ad-debug needs the developer aids (--dev-aids or a debug build); the ads are not traced");
  }
  if (options.offline) application.SetInternetReachableOverride(false);
  if (options.safeArea) {
    const auto& inset = *options.safeArea;
    application.screen().SetSimulatedInsets(inset[0], inset[1], inset[2], inset[3]);
  }
  application.SetPersistentDataPath(dataFolder_.Path());
  application.SetStreamingAssetsPath(assets);
  runtime_->SetSceneManager(std::make_unique<engine::SceneManager>(
      *runtime_, engine::SceneManagerOptions{assets, &components_, &installers_, &project_}));
  remoteConfig_ =
      std::make_unique<sdk::DesktopRemoteConfig>(*runtime_, sdk::DesktopRemoteConfig::DefaultFile(dataFolder_.Path()));
  social_ = std::make_unique<sdk::DesktopSocial>(*runtime_, dataFolder_.Path());
  sdk::DesktopAdOptions ads;
  ads.fillRate = options.adFill;
  ads.loadLatencySeconds = options.adLatency;
  ads.seed = options.seed;
  adMediation_ = std::make_unique<sdk::DesktopAdMediation>(*runtime_, ads);
  // Opened addresses are recorded in the data folder; a headless run starts no program.
  serviceCalls_ = std::make_unique<sdk::ServiceCallRecorder>(dataFolder_.Path());
  urlOpener_ = std::make_unique<sdk::DesktopUrlOpener>(
      *serviceCalls_, options.headless ? sdk::ProcessLauncher{} : sdk::ProcessLauncher{sdk::SpawnDetached});
  // Haptic pulses and share sheets are recorded beside the opened addresses; notifications
  // are kept in the data folder with their due times, for the next run to find.
  haptics_ = std::make_unique<sdk::DesktopHaptics>(*serviceCalls_);
  share_ = std::make_unique<sdk::DesktopShare>(*serviceCalls_);
  notifications_ = std::make_unique<sdk::DesktopNotifications>(dataFolder_.Path());
}

GameSetup::~GameSetup() {
  try {
    Shutdown();
  } catch (const std::exception& e) {
    logging::Error("Shutting down failed: {}", e.what());
  }
}

void GameSetup::LoadStartScene() {
  engine::SceneManager& scenes = runtime_->sceneManager();
  std::string scene = options_.scene.value_or("0");
  if (auto index = SceneIndex(scene))
    scenes.LoadSceneNow(*index);
  else
    scenes.LoadSceneNow(scene);
}

void GameSetup::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  // The scene goes first: its objects may still write settings and use the services while they
  // are disposed. Then the services, which post to the runtime, then the runtime.
  if (runtime_) runtime_->sceneManager().UnloadNow();
  notifications_.reset();
  share_.reset();
  haptics_.reset();
  urlOpener_.reset();
  serviceCalls_.reset();
  adMediation_.reset();
  social_.reset();
  remoteConfig_.reset();
  runtime_.reset();
  project_.Dispose();
  settings_->Save();
}

}  // namespace app
