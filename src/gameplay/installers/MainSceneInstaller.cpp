/*
 * Turns the two authored assets and the feature installers into one ordered run of container
 * bindings. InstallBindings puts the start-up services in first and hands over to
 * InstallBuiltFeatures, which binds a copy of each asset, runs the feature installers one after
 * another and binds three classes directly near the end. Each feature installer is a temporary
 * destroyed at the end of its statement, so what it sets up has to live in the container, and the
 * sequence of the calls decides the binding order.
 */
#include "gameplay/installers/MainSceneInstaller.hpp"

#include "core/configuration/Installers/GameConfigurationInstaller.hpp"
#include "core/configuration/Models/LevelDataTypes.hpp"
#include "core/injection/ContainerExtensions.hpp"
#include "core/installers/CommonInstaller.hpp"
#include "core/safearea/SafeAreaProviderController.hpp"
#include "gameplay/ads/Installers/AdInstaller.hpp"
#include "gameplay/application_version/Installers/ApplicationVersionInstaller.hpp"
#include "gameplay/contact_us/Installers/ContactUsInstaller.hpp"
#include "gameplay/game/Controllers/EndGameRetryButtonTextController.hpp"
#include "gameplay/game/Installers/GameInstaller.hpp"
#include "gameplay/game/Services/SaveService.hpp"
#include "gameplay/gdpr/Installers/GdprInstaller.hpp"
#include "gameplay/installers/PendingFeaturesInstaller.hpp"
#include "gameplay/leveling/Installers/LevelingModeInstaller.hpp"
#include "gameplay/native_sharing/Installers/NativeSharingInstaller.hpp"
#include "gameplay/popups/Installers/VelmoraPopupInstaller.hpp"
#include "gameplay/privacy_policy/Installers/PrivacyPolicyInstaller.hpp"
#include "gameplay/rate_application/Installers/RateApplicationInstaller.hpp"
#include "gameplay/reminder_notifications/Installers/ReminderNotificationInstaller.hpp"
#include "gameplay/timed_mode/Installers/TimedModeInstaller.hpp"
#include "gameplay/transitions/Installers/VelmoraTransitionInstaller.hpp"
#include "gameplay/tutorials/Installers/TutorialInstaller.hpp"
#include "gameplay/user_preferences/Installers/UserPreferencesInstaller.hpp"
#include "gameplay/vibrations/Installers/VibrationInstaller.hpp"
#include "platform/engine/Runtime.hpp"
#include "player_data/notifications/Installers/NotificationsInstaller.hpp"
#include "player_data/user/Installers/UserInstaller.hpp"
#include "player_data/user_additional_preferences/Installers/UserAdditionalPreferencesInstaller.hpp"
#include "player_data/velmora_user/Installers/VelmoraUserInstaller.hpp"
#include "player_data/vibrations/Installers/VibrationInstaller.hpp"
#include "screen_flow/transitions/TransitionInstaller.hpp"
#include "services/ads/Installers/AdinCubeRxInstaller.hpp"
#include "services/remote_config/Installers/FirebaseRemoteConfigInstaller.hpp"
#include "services/startup/Installers/PluginInitializationOrderInstaller.hpp"
#include "services/velmora_ads/Models/RewardedAdSourceType.hpp"
#include "services/velmora_remote_config/Installers/RemoteConfigInstaller.hpp"
#include "social/velmora_social/Installers/SocialInstaller.hpp"

#include <cstdint>
#include <memory>
#include <utility>

namespace Velmora::Scripts::Game::Installers {

using Configuration::GameLevelConfigData;
using Configuration::GameLevelResultData;
using Configuration::GameLevelSaveData;

// Neither pointer is checked here. Both must be non-null, because the factories bound in
// InstallBuiltFeatures dereference them when they run, which may be long after this constructor
// returned.
MainSceneInstaller::MainSceneInstaller(std::shared_ptr<const GameSpecificSettings> settings,
                                       std::shared_ptr<Common::TextAsset> progressionConfiguration)
    : settings_(std::move(settings)), progressionConfiguration_(std::move(progressionConfiguration)) {}

void MainSceneInstaller::InstallBindings(di::DiContainer& container) {
  // Goes first so that the Adjust and Firebase initialised observables precede every built feature
  // in binding order. A caller that uses InstallBuiltFeatures alone does not get these two
  // bindings from here.
  PendingFeaturesInstaller().InstallBindings(container);
  InstallBuiltFeatures(container);
}

// The order below is the binding order the header describes; change it together with
// tests/app/MainSceneBindings.txt.
void MainSceneInstaller::InstallBuiltFeatures(di::DiContainer& container) {
  using Common::Injection::ContainerExtensions;

  // One instance of each authored asset for every reader, owned by the scene's container.
  container.BindSingle<GameSpecificSettings>(di::Interfaces<>{}, {.bindSelf = true}, [settings = settings_] {
    // The capture holds its own shared_ptr, so the asset outlives this installer if the factory
    // runs later. Readers get the container's copy, and a change to the authored object after that
    // copy is made does not reach them.
    return std::make_unique<GameSpecificSettings>(*settings);
  });
  // With no interfaces listed, the table is bound as TextAsset itself, and the id is part of the
  // key: a reader has to ask for a TextAsset with kProgressionConfigId.
  container.BindSingle<Common::TextAsset>(
      di::Interfaces<>{}, {.bindSelf = true, .id = LevelingMode::ProgressionController::kProgressionConfigId},
      [table = progressionConfiguration_] { return std::make_unique<Common::TextAsset>(*table); });
  ::Common::Notifications::NotificationsInstaller().InstallBindings(container);
  ReminderNotifications::ReminderNotificationInstaller().InstallBindings(container);
  Gdpr::GdprInstaller().InstallBindings(container);
  PrivacyPolicy::PrivacyPolicyInstaller().InstallBindings(container);
  ContactUs::ContactUsInstaller().InstallBindings(container);
  AdinCube::AdinCubeRxInstaller<Ad::RewardedAdSourceType>().InstallBindings(container);
  // The flag is read once, while bindings are being installed, so switching it later adds or
  // removes nothing. When it is set, the debug controllers fall between the AdinCube bindings and
  // those of AdInstaller; use the same source type in both calls, since another template argument
  // names a different class.
  if (engine::Runtime::Current().application().AdDebug())
    AdinCube::AdinCubeRxInstaller<Ad::RewardedAdSourceType>::InstallDebugControllers(container);
  Ad::AdInstaller().InstallBindings(container);
  PluginsAdditions::FirebaseAdditions::RemoteConfig::FirebaseRemoteConfigInstaller().InstallBindings(container);
  Transitions::VelmoraTransitionInstaller().InstallBindings(container);
  PluginInitializationOrder::PluginInitializationOrderInstaller().InstallBindings(container);
  UserAdditionalPreferences::UserAdditionalPreferencesInstaller().InstallBindings(container);
  Social::SocialInstaller().InstallBindings(container);
  // Keep the config and save types the same here and in the user, transition and configuration
  // installers below. Contracts are keyed by C++ type, so an observable of another data type would
  // be a different key.
  User::VelmoraUserInstaller<GameLevelConfigData, GameLevelSaveData>().InstallBindings(container);
  RemoteConfig::RemoteConfigInstaller().InstallBindings(container);
  ::User::UserInstaller<GameLevelConfigData, GameLevelResultData, GameLevelSaveData>().InstallBindings(container);
  UserPreferences::Installers::UserPreferencesInstaller().InstallBindings(container);
  ::Transitions::TransitionInstaller<GameLevelConfigData, GameLevelResultData, GameLevelSaveData>().InstallBindings(
      container);
  Configuration::GameConfigurationInstaller<GameLevelConfigData>().InstallBindings(container);
  Common::Installers::CommonInstaller().InstallBindings(container);
  ::Common::Vibrations::VibrationInstaller().InstallBindings(container);
  // A different class from the VibrationInstaller just above: the leading :: there starts the
  // lookup at the global namespace, while this name is looked up from the enclosing namespaces
  // outwards.
  Vibrations::VibrationInstaller().InstallBindings(container);
  GameInstaller().InstallBindings(container);
  LevelingMode::LevelingModeInstaller().InstallBindings(container);
  Scripts::TimedMode::TimedModeInstaller().InstallBindings(container);
  Popups::VelmoraPopupInstaller().InstallBindings(container);
  Tutorial::TutorialInstaller().InstallBindings(container);

  // Dispose follows binding order just as Initialize does, not the reverse. Hooks of these three
  // classes therefore run after those of the features above and before those of sharing, rating
  // and version below, at start and at shutdown alike.
  ContainerExtensions::BindController<Common::Engine::SafeAreaProviderController>(container);
  ContainerExtensions::BindController<EndGameRetryButtonTextController>(container);
  ContainerExtensions::BindService<SaveService>(container);

  NativeSharing::NativeSharingInstaller().InstallBindings(container);
  RateApplication::RateApplicationInstaller().InstallBindings(container);
  ApplicationVersion::ApplicationVersionInstaller().InstallBindings(container);
}

}  // namespace Velmora::Scripts::Game::Installers
