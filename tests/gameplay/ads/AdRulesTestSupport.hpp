/*
 * Wires the ad rules, the ad layer and the remote-configuration services into one container whose
 * inputs are members of the fixture. A test pushes values into those members and reads the outcome
 * from resolved streams or from the calls the ad service recorded. Start has to come first: it
 * creates the two heap-held members, runs the installers and loads the default configuration
 * values, and SetRemote then works on one of those members. SetRemote and StartAds do not send the
 * remote-ready signal, so a test that depends on it sends it through remoteReady itself.
 */
#pragma once
// A scene running the game's ad rules over the real ad layer: a recording ad service, the
// shipped remote-configuration defaults (overridable with SetRemote), a configuration asset
// holding the two app keys, and stand-ins the test drives for the menu state, the stored
// consent, the consent and remote-configuration steps, the popup states, the player's level,
// the internet flag and the ad layer's start and interstitial requests.
//
//   AdRules t;  (as a fixture)
//   Start();                          // binds and starts the scene
//   StartAds(Gdpr::ConsentType::Yes); // the consent step and the ad start-up step answer
//   menu.MoveTo(Transitions::MenuType::SplashMenu);

#include "core/config/CommonConfigAsset.hpp"
#include "core/injection/ContainerExtensions.hpp"
#include "gameplay/ads/Installers/AdInstaller.hpp"
#include "gameplay/leveling/Controllers/ProgressionController.hpp"
#include "platform/di/Di.hpp"
#include "platform/engine/Runtime.hpp"
#include "screen_flow/consent/Signals/GdprSignals.hpp"
#include "screen_flow/popups/Entities/PopupState.hpp"
#include "screen_flow/velmora_popups/Entities/PopupType.hpp"
#include "services/ads/Installers/AdinCubeRxInstaller.hpp"
#include "services/ads/Signals/AdinCubeSignals.hpp"
#include "services/remote_config/Contracts/IConfigValuesService.hpp"
#include "services/remote_config/Services/ConfigValuesService.hpp"
#include "services/remote_config/Signals/FirebaseRemoteConfigSignals.hpp"
#include "services/velmora_ads/Models/RewardedAdSourceType.hpp"
#include "services/velmora_remote_config/Installers/RemoteConfigInstaller.hpp"
#include "support/AdLayerStandIns.hpp"
#include "support/FakeAdMediation.hpp"
#include "support/FakeRemoteConfig.hpp"
#include "support/GameHarness.hpp"
#include "support/MenuStateStandIn.hpp"
#include "support/PreferenceStoresStandIn.hpp"
#include "support/StreamRecorder.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ad_rules_test {

using testing_support::StreamRecorder;
using testing_support::SubjectStandIn;
using Velmora::Scripts::Ad::RewardedAdSourceType;
using PopupType = Velmora::Scripts::Popups::PopupType;
using PopupState = Popups::PopupState<PopupType>;
using RemoteReady = PluginsAdditions::FirebaseAdditions::RemoteConfig::FirebaseRemoteConfigInitializedInfo;
using WantToInitializeAds = PluginsAdditions::AdinCubeAdditions::WantToInitializeAdinCubeInfo;
using Menu = Transitions::MenuType;
using Transition = Transitions::TransitionState;

// The two keys differ, so a test that compares them notices when the platforms are swapped.
constexpr const char* kAndroidKey = "android-key-9e41c2";
constexpr const char* kIosKey = "ios-key-0b77fa";
using ConfigEntries = std::vector<std::pair<std::string, std::string>>;
// Being inline, this is one object shared by the test files that include the header. It is also
// the default argument of Start, so a test passes its own list only to leave a key out or change
// it.
inline const ConfigEntries kBothKeys{{"AdinCubeAndroidKey", kAndroidKey}, {"AdinCubeiOSKey", kIosKey}};

// The members double as the scene's inputs, and their declaration order matters: ads takes the
// runtime from game while it is being constructed, so game has to stay above it. Destruction runs
// in reverse, which is why the container is disposed of in the destructor's body, while all
// members still exist.
class AdRules : public ::testing::Test {
 protected:
  ~AdRules() override {
    // The scene goes before the stand-ins it holds on to.
    if (started) game.container().Dispose();
  }

  // Binds the scene with a configuration asset of `entries` (texts) and starts it.
  void Start(const ConfigEntries& entries = kBothKeys) {
    // An entry carries its key and a text value, nothing else is filled in. An empty list gives an
    // asset without keys, and a list with one key gives the case of a missing one.
    std::vector<Common::Configuration::Assets::CommonConfigAsset::KeyValueValueUnion> list;
    for (const auto& [key, text] : entries) {
      Common::Configuration::Assets::CommonConfigAsset::KeyValueValueUnion entry{key};
      entry.value->stringValue = text;
      list.push_back(std::move(entry));
    }
    // Both objects must exist before the installers run, because the binding function dereferences
    // them. Calling Start a second time would destroy the ones the first scene was given, so a
    // test calls it once.
    config = std::make_unique<Common::Configuration::Assets::CommonConfigAsset>(std::move(list));
    remote = std::make_unique<testing_support::FakeRemoteConfig>(game.runtime());
    game.RunInstallers(std::vector<testing_support::GameHarness::Install>{[this](di::DiContainer& c) {
      using namespace PluginsAdditions::FirebaseAdditions::RemoteConfig;
      // The cast makes the interface the static type of the argument, so the binding under its own
      // type is made for sdk::IAdMediation and not for the fake. The configuration asset and the
      // remote configuration below are cast for the same reason.
      c.BindInstance(static_cast<sdk::IAdMediation&>(ads), di::Interfaces<>{}, {.bindSelf = true});
      c.BindInstance(internet, di::Interfaces<Common::Web::IInternetAvailableController>{}, {.bindSelf = false});
      c.BindInstance(wantToShowInterstitial, di::Interfaces<AdinCube::IWantToShowInterstitialStream>{},
                     {.bindSelf = false});
      c.BindInstance(wantToInitializeAds, di::Interfaces<rx::IObservable<WantToInitializeAds>>{}, {.bindSelf = false});
      c.BindInstance(static_cast<Common::Configuration::Assets::AbstractConfigAsset&>(*config), di::Interfaces<>{},
                     {.bindSelf = true});
      c.BindInstance(static_cast<sdk::IRemoteConfig&>(*remote), di::Interfaces<>{}, {.bindSelf = true});
      Velmora::Scripts::RemoteConfig::RemoteConfigInstaller().InstallBindings(c);
      Common::Injection::ContainerExtensions::BindService<ConfigValuesService>(c);
      c.BindInstance(remoteReady, di::Interfaces<rx::IObservable<RemoteReady>>{}, {.bindSelf = false});
      c.BindInstance(menu,
                     di::Interfaces<Transitions::ICurrentMenuStateStream, Transitions::ICurrentMenuStateController>{},
                     {.bindSelf = false});
      c.BindInstance(account, di::Interfaces<User::IUserAccountAndPreferencesController>{}, {.bindSelf = false});
      c.BindInstance(consentStep, di::Interfaces<rx::IObservable<Gdpr::GdprInitializedInfo>>{}, {.bindSelf = false});
      c.BindInstance(popupStates, di::Interfaces<rx::IObservable<PopupState>>{}, {.bindSelf = false});
      // The getter hands out the fixture's own progression object, so a level set through
      // SetLevelIndex is seen by the rules that read it.
      c.BindGetter<Velmora::Scripts::LevelingMode::ProgressionController>(
          [this]() -> Velmora::Scripts::LevelingMode::ProgressionController& { return progression; });
      AdinCube::AdinCubeRxInstaller<RewardedAdSourceType>().InstallBindings(c);
      Velmora::Scripts::Ad::AdInstaller().InstallBindings(c);
    }});
    // Set after the installers have returned: if they throw, the destructor leaves the container
    // alone.
    started = true;
    // The service is resolved from the container, so the defaults can be loaded only now. Values
    // given to SetRemote later are laid over them.
    Resolve<PluginsAdditions::FirebaseAdditions::RemoteConfig::IConfigValuesService>().InitializeDefaultValue();
  }

  // Remote values fetched and activated over the defaults.
  void SetRemote(sdk::RemoteValues values) {
    values.emplace_back("target_application_version", std::string("2147483647.0"));
    remote->SetRemoteValues(std::move(values));
    // The fake is answered by hand, so the order is fixed here: the values are in place before the
    // fetch, the fetch is answered as completed, one frame passes, and then the values are
    // activated.
    remote->Fetch(0.0, {});
    remote->AnswerFetch(sdk::RemoteFetchStatus::Completed);
    game.StepFrames(1);
    remote->Activate();
  }

  // The consent step answers with `consent` stored, and start-up asks the ad layer to start.
  void StartAds(Gdpr::ConsentType consent = Gdpr::ConsentType::Yes) {
    // The consent is stored before the step is signalled because the signal makes the rules read
    // what is stored at that moment. The other way round, they would first act on the older value.
    account.consent.SetValue(Gdpr::GdprConsentType(consent));
    consentStep.subject.OnNext({});
    wantToInitializeAds.subject.OnNext({});
  }

  // Index counts from zero, so 4 means level 5; the gate tests use -1 for a progression that is
  // not known yet. The current value is copied and written back whole, which keeps its other
  // fields and notifies subscribers through SetValue.
  void SetLevelIndex(int32_t index) {
    auto level = progression.UserCurrentLevelInformation.Value();
    level.Index = index;
    progression.UserCurrentLevelInformation.SetValue(level);
  }

  template <typename I>
  I& Resolve() {
    return game.Resolve<I>();
  }

  testing_support::GameHarness game;
  testing_support::FakeAdMediation ads{game.runtime()};
  testing_support::InternetStandIn internet;
  SubjectStandIn<rx::Unit, AdinCube::IWantToShowInterstitialStream> wantToShowInterstitial;
  SubjectStandIn<WantToInitializeAds, rx::IObservable<WantToInitializeAds>> wantToInitializeAds;
  // These two stay null until Start, because the configuration asset is built from the entries
  // passed to it.
  std::unique_ptr<Common::Configuration::Assets::CommonConfigAsset> config;
  std::unique_ptr<testing_support::FakeRemoteConfig> remote;
  SubjectStandIn<RemoteReady, rx::IObservable<RemoteReady>> remoteReady;
  // The first state is a loading menu that is still opening. Rules that wait for an opened menu
  // therefore stay quiet until the test moves the menu on.
  menu_test::MenuStateStandIn menu{
      Transitions::MenuState(Menu::LoadingMenu, Menu::LoadingMenu, Transition::Opening, false)};
  testing_support::AccountStoreStandIn account;
  SubjectStandIn<Gdpr::GdprInitializedInfo, rx::IObservable<Gdpr::GdprInitializedInfo>> consentStep;
  SubjectStandIn<PopupState, rx::IObservable<PopupState>> popupStates;
  Velmora::Scripts::LevelingMode::ProgressionController progression;
  // Tells the destructor whether there is a scene to dispose of.
  bool started = false;
};

}  // namespace ad_rules_test
