#pragma once
// The game's popups in a test: the shipped popup layer of the main scene (its "PopupLayer"
// object, with every content root, text and button) and, optionally, other shipped menus,
// with the game's popup installer (request streams, renderer, popup machine) and stand-ins the
// test drives for what the popups read:
//   - the menu state (starts on the splash menu, fully shown), the back key, the shooter's
//     second-chance requests, the consent and sign-in error requests, the rewarded video's
//     readiness and the rate prompt's due flag;
//   - the game-mode switches (PreferenceStoresStandIn), the shipped settings, the tutorial pages
//     on those, the progression's current level and multipliers;
//   - the texts (`texts`, a table the test gives, English) and their readiness, sent at load.
// Every menu button the show sources name is a button of a low canvas ("MenuButtons") unless
// a shipped menu that holds it is loaded instead.
//
//   VelmoraPopupLayer layer;
//   layer.Click("SplashMenu/QuitApplicationButton");
//   ASSERT_TRUE(layer.StepUntilState(PopupTransitionState::Opened));

#include "core/injection/ContainerExtensions.hpp"
#include "core/localization/LocalizationComponents.hpp"
#include "core/localization/Services/LocalizationManager.hpp"
#include "core/localization/Signals/LocalizationSignals.hpp"
#include "core/localization/Streams/LocalizationManagerReadyStream.hpp"
#include "core/safearea/SafeAreaComponents.hpp"
#include "core/safearea/SafeAreaProviderController.hpp"
#include "core/text/TextAsset.hpp"
#include "gameplay/gdpr/Signals/WantToShowGdprPopup.hpp"
#include "gameplay/leveling/Controllers/ProgressionController.hpp"
#include "gameplay/popups/Installers/VelmoraPopupInstaller.hpp"
#include "gameplay/rate_application/Controllers/RateApplicationPopupShouldBeShownController.hpp"
#include "gameplay/settings/GameSpecificSettings.hpp"
#include "gameplay/shooting/ShootBallScript.hpp"
#include "gameplay/tutorials/Controllers/TutorialPopupHelper.hpp"
#include "platform/engine/EngineComponents.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/ui/ScriptedClick.hpp"
#include "platform/engine/ui/UiComponents.hpp"
#include "screen_flow/ScreenFlowComponents.hpp"
#include "screen_flow/popups/Controllers/IPopupController.hpp"
#include "screen_flow/transitions/Streams/WantToBackStream.hpp"
#include "services/ads/Contracts/RewardedContracts.hpp"
#include "social/velmora_social/Signals/WantToShowSocialLoginErrorPopup.hpp"
#include "support/ButtonCanvas.hpp"
#include "support/GameHarness.hpp"
#include "support/LambdaInstaller.hpp"
#include "support/MenuStateStandIn.hpp"
#include "support/PopupLayerStandIn.hpp"
#include "support/PreferenceStoresStandIn.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// A source of `T` the test sends on.
template <typename T>
struct SignalStandIn : virtual rx::IObservable<T> {
  rx::Subject<T> subject;
  rx::Subscription Subscribe(rx::ObserverPtr<T> o) override { return subject.Subscribe(std::move(o)); }
  void Send() { subject.OnNext(T{}); }
};

struct BackKeyStandIn final : Transitions::IWantToBackStream, SignalStandIn<rx::Unit> {
  using SignalStandIn<rx::Unit>::Subscribe;
};

struct RewardedReadyStandIn final : AdinCube::IIsRewardedVideoReadyController {
  rx::ReactiveProperty<bool> ready{false};
  rx::IReadOnlyReactiveProperty<bool>& IsRewardedVideoReady() override { return ready; }
};

struct LevelLoadsStandIn final
    : Transitions::ILoadGameLevelStream<Configuration::GameLevelConfigData, Configuration::GameLevelSaveData> {
  using Loaded = Transitions::LoadedLevelData<Configuration::GameLevelConfigData, Configuration::GameLevelSaveData>;
  rx::Subscription Subscribe(rx::ObserverPtr<Loaded> o) override { return rx::Never<Loaded>().Subscribe(o); }
};

// The shipped main scene's document.
inline nlohmann::json ShippedMainScene() {
  nlohmann::json scene;
  std::ifstream(GameHarness::DefaultAssetsFolder() / "scenes" / "main.json") >> scene;
  return scene;
}

// The top-level object `name` of the shipped main scene.
inline nlohmann::json ShippedMainSceneObject(const std::string& name) {
  const nlohmann::json scene = ShippedMainScene();
  for (const auto& object : scene["objects"])
    if (object["name"] == name) return object;
  throw std::runtime_error("the main scene has no object " + name);
}

struct VelmoraPopupLayerOptions {
  // Top-level objects of the shipped main scene loaded besides the popup layer ("SplashMenu").
  std::vector<std::string> shippedMenus;
  // The text table (CSV); empty: the shipped table. With no rows every lookup gives the
  // settings' fallback.
  std::string texts;
  // The machine's requests come from `requests` (the test) instead of the game's two streams;
  // the renderer and the machine stay the game's.
  bool drivenRequests = false;
  // Whether the texts' readiness is sent at load (else the test sends `loaded`).
  bool textsReady = true;
};

struct VelmoraPopupLayer {
  using PopupType = Velmora::Scripts::Popups::PopupType;
  using State = ::Popups::PopupState<PopupType>;

  // Every button a show source names.
  static std::vector<std::string> MenuButtonIds() {
    using Show = Velmora::Scripts::Popups::WantToShowPopupStream;
    return {Show::kQuitApplicationButtonId,  Show::kOpenPrivacyPolicyButtonId, Show::kEndGameRetryButtonId,
            Show::kEndGameNextLevelButtonId, Show::kEndGameHomeButtonId,       Show::kTutorialButtonId};
  }

  explicit VelmoraPopupLayer(VelmoraPopupLayerOptions options = {})
      : drivenRequests_(options.drivenRequests), withShippedMenus_(!options.shippedMenus.empty()) {
    engine::RegisterEngineComponents(game.components());
    engine::RegisterUiComponents(game.components());
    ScreenFlow::RegisterComponents(game.components());
    Localization::RegisterComponents(game.components());
    Common::Engine::RegisterSafeAreaComponents(game.components());
    if (options.texts.empty()) {
      std::ifstream file(GameHarness::DefaultAssetsFolder() / "Localization" / "Localization.csv");
      options.texts.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    texts.LoadFromString(options.texts);
    texts.SetLanguage("en_US");

    nlohmann::json objects = nlohmann::json::array();
    std::set<std::string> shippedBinds;
    for (const std::string& shipped : options.shippedMenus) {
      objects.push_back(ShippedMainSceneObject(shipped));
      CollectBinds(objects.back(), shippedBinds);
    }
    std::vector<std::string> standIns;
    for (const std::string& id : MenuButtonIds())
      if (!shippedBinds.count(id)) standIns.push_back(id);
    for (auto& canvas : ButtonCanvasObjects("MenuButtons", standIns, -600.0f, 120.0f)) objects.push_back(canvas);
    objects.push_back(ShippedMainSceneObject("PopupLayer"));

    std::vector<std::unique_ptr<di::Installer>> installers;
    installers.push_back(std::make_unique<LambdaInstaller>([this](di::DiContainer& c) { Bind(c); }));
    game.scenes().LoadSceneNow(nlohmann::json{{"name", "Popups"}, {"objects", objects}}, "popup layer scene",
                               std::move(installers));
    if (options.textsReady) loaded.Send();
  }

  // ---- driving ----

  // A click on the button bound under `id`, delivered by the next frame through the ordinary
  // hit testing.
  void Click(const std::string& id) {
    if (!engine::ClickButtonByIdentifier(game.runtime(), id)) throw std::runtime_error("no button " + id);
    game.StepFrames(1);
  }
  State Popup() { return game.Resolve<::Popups::IPopupController<PopupType>>().CurrentPopupState().Value(); }
  // Steps until the layer's animation reaches `state` (the animator runs on real time).
  bool StepUntilState(::Popups::PopupTransitionState state, int64_t maxFrames = 240) {
    return game.StepUntil([&] { return Popup().TransitionState == state; }, maxFrames);
  }
  bool Active(const std::string& id) { return game.Resolve<engine::GameObject>(id).ActiveSelf(); }

  // ---- what the popups read ----

  GameHarness game;
  menu_test::MenuStateStandIn menu{Transitions::MenuState(Transitions::MenuType::LoadingMenu,
                                                          Transitions::MenuType::SplashMenu,
                                                          Transitions::TransitionState::Done, false)};
  BackKeyStandIn back;
  SignalStandIn<Velmora::Scripts::Shooting::WantToAskForRewardedDueToSecondChance> secondChance;
  SignalStandIn<Velmora::Scripts::Gdpr::WantToShowGdprPopup> consent;
  SignalStandIn<Velmora::Scripts::Social::WantToShowSocialLoginErrorPopup> signInError;
  RewardedReadyStandIn rewarded;
  Velmora::Scripts::RateApplication::RateApplicationPopupShouldBeShownController rate;
  PreferenceStoresStandIn stores;
  Velmora::Scripts::Game::GameSpecificSettings settings = Velmora::Scripts::Game::GameSpecificSettings::Load(
      GameHarness::DefaultAssetsFolder() / "Settings" / "GameSpecificSettings.json");
  Velmora::Scripts::Tutorial::TutorialPopupHelper tutorials{&settings, &stores.modes};
  Velmora::Scripts::LevelingMode::ProgressionController progression;
  Localization::LocalizationManager texts;
  SignalStandIn<PluginsAdditions::LocalizationAdditions::LocalizationInitializedInfo> loaded;
  PopupRequestsStandIn<PopupType> requests;  // with drivenRequests only

 private:
  static void CollectBinds(const nlohmann::json& node, std::set<std::string>& binds) {
    if (node.is_object()) {
      for (const auto& [key, value] : node.items()) {
        // A component's "bind" is one identifier or a list of them.
        if (key == "bind" && value.is_string()) binds.insert(value.get<std::string>());
        if (key == "bind" && value.is_array())
          for (const auto& id : value)
            if (id.is_string()) binds.insert(id.get<std::string>());
        CollectBinds(value, binds);
      }
    } else if (node.is_array()) {
      for (const auto& item : node) CollectBinds(item, binds);
    }
  }

  void Bind(di::DiContainer& c) {
    using namespace Velmora::Scripts;
    c.BindInstance(menu,
                   di::Interfaces<Transitions::ICurrentMenuStateStream, Transitions::ICurrentMenuStateController>{},
                   {.bindSelf = false});
    c.BindInstance(back, di::Interfaces<Transitions::IWantToBackStream>{}, {.bindSelf = false});
    c.BindInstance(secondChance, di::Interfaces<rx::IObservable<Shooting::WantToAskForRewardedDueToSecondChance>>{},
                   {.bindSelf = false});
    c.BindInstance(consent, di::Interfaces<rx::IObservable<Velmora::Scripts::Gdpr::WantToShowGdprPopup>>{},
                   {.bindSelf = false});
    c.BindInstance(signInError,
                   di::Interfaces<rx::IObservable<Velmora::Scripts::Social::WantToShowSocialLoginErrorPopup>>{},
                   {.bindSelf = false});
    c.BindInstance(rewarded, di::Interfaces<AdinCube::IIsRewardedVideoReadyController>{}, {.bindSelf = false});
    stores.Bind(c);
    c.BindInstance(settings, di::Interfaces<>{}, {.bindSelf = true});
    // Made here and reached through getters, so the container neither injects nor starts them:
    // the test sets what they hold.
    c.BindGetter<RateApplication::RateApplicationPopupShouldBeShownController>(
        [this]() -> RateApplication::RateApplicationPopupShouldBeShownController& { return rate; });
    c.BindGetter<Tutorial::TutorialPopupHelper>([this]() -> Tutorial::TutorialPopupHelper& { return tutorials; });
    c.BindGetter<LevelingMode::ProgressionController>(
        [this]() -> LevelingMode::ProgressionController& { return progression; });
    c.BindInstance(texts, di::Interfaces<Localization::ILocalizationManager>{}, {.bindSelf = false});
    c.BindInstance(
        loaded, di::Interfaces<rx::IObservable<PluginsAdditions::LocalizationAdditions::LocalizationInitializedInfo>>{},
        {.bindSelf = false});
    Common::Injection::ContainerExtensions::BindStream<Localization::LocalizationManagerReadyStream>(c);
    // The shipped menus fit themselves to the safe area.
    if (withShippedMenus_)
      Common::Injection::ContainerExtensions::BindController<Common::Engine::SafeAreaProviderController>(c);
    if (drivenRequests_) {
      Common::Injection::ContainerExtensions::BindController<Velmora::Scripts::Popups::VelmoraPopupController>(c);
      requests.Bind(c);
    } else {
      Velmora::Scripts::Popups::VelmoraPopupInstaller().InstallBindings(c);
    }
  }

  bool drivenRequests_;
  bool withShippedMenus_;
};

}  // namespace testing_support
