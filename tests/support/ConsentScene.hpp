/*
 * Builds a scene description in JSON, loads it with an installer that binds this object's own
 * members into the container, and then steps frames until a requested state shows. Data goes in
 * through members set before Start, such as the settings store and the remote values, and through
 * subjects a test emits on afterwards. Results come back through the account controller, the popup
 * state and the scene's components. Account, Popup, Click and Open resolve from the container, so
 * Start must have run first. The bind ids in the JSON are the keys used for lookup, so both sides
 * must spell them alike.
 */
#pragma once
// The consent, privacy-page and rate features in a small scene of their own, driven frame by
// frame: the real popup machine of the game's popup type (requests driven by the test), the
// real account store and its rate-answer companion over a settings file, real texts, and
// stand-ins for the start-up request, the remote configuration, the configuration asset and the
// address opener. The scene holds every object the three features name: the buttons on one
// canvas (clicked through the ordinary hit testing), the toggle's texts, knob and images, the
// scroll view with a tall text, and the options and end-game menus' root groups.
//
//   ConsentScene scene;
//   scene.file.Store().Prepare("gdpr_consent_type", 2);   // what an earlier run stored
//   scene.Start();
//   scene.Open(PopupType::PrivacyPolicy);
//   scene.Click("Popup/PrivacyPolicy/ToggleGdprButton");

#include "core/config/CommonConfigAsset.hpp"
#include "core/injection/ContainerExtensions.hpp"
#include "core/localization/Contracts/ILocalizationManagerReadyStream.hpp"
#include "core/localization/Services/LocalizationManager.hpp"
#include "gameplay/gdpr/Installers/GdprInstaller.hpp"
#include "gameplay/privacy_policy/Installers/PrivacyPolicyInstaller.hpp"
#include "gameplay/rate_application/Installers/RateApplicationInstaller.hpp"
#include "platform/engine/EngineComponents.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/UiComponents.hpp"
#include "player_data/user/Controllers/RateApplicationSavedInfoController.hpp"
#include "player_data/user/Controllers/UserAccountAndPreferencesController.hpp"
#include "screen_flow/ScreenFlowComponents.hpp"
#include "screen_flow/consent/Signals/GdprSignals.hpp"
#include "screen_flow/popups/Controllers/IPopupController.hpp"
#include "screen_flow/velmora_popups/Entities/PopupType.hpp"
#include "services/remote_config/Contracts/IConfigValuesService.hpp"
#include "services/remote_config/Signals/FirebaseRemoteConfigSignals.hpp"
#include "support/ButtonCanvas.hpp"
#include "support/FakeUrlOpener.hpp"
#include "support/GameHarness.hpp"
#include "support/LambdaInstaller.hpp"
#include "support/MenuStateStandIn.hpp"
#include "support/PopupLayerStandIn.hpp"
#include "support/SettingsFile.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// Remote values by key, 0 for a key not set; nothing else is read.
struct ConfigValuesStandIn final : PluginsAdditions::FirebaseAdditions::RemoteConfig::IConfigValuesService {
  // The transparent comparator lets find() take a string_view without building a std::string.
  std::map<std::string, int64_t, std::less<>> values;

  // The typed getters below all convert this one integer. A stored 10 reads as "10", 10, 10.0 and
  // true; an unset key reads as "0", 0, 0.0 and false, so an unset string value is "0" and not
  // empty.
  int64_t Read(std::string_view key) const {
    auto it = values.find(key);
    return it == values.end() ? 0 : it->second;
  }
  std::string GetStringValue(std::string_view key) override { return std::to_string(Read(key)); }
  int64_t GetLongValue(std::string_view key) override { return Read(key); }
  // Narrows from 64 bits: a value above 2147483647 does not come through unchanged here, while
  // GetLongValue still returns it whole.
  int32_t GetIntValue(std::string_view key) override { return static_cast<int32_t>(Read(key)); }
  double GetDoubleValue(std::string_view key) override { return static_cast<double>(Read(key)); }
  bool GetBoolValue(std::string_view key) override { return Read(key) != 0; }
  int32_t GetHashCode(std::string_view) override { return 0; }
  void InitializeDefaultValue() override {}
};

// The replay subject keeps the last signal, so an observer that subscribes after the texts became
// ready is still told.
struct TextsReadyStandIn final : Localization::ILocalizationManagerReadyStream {
  rx::ReplaySubject<rx::Unit> subject{1};
  rx::Subscription Subscribe(rx::ObserverPtr<rx::Unit> observer) override {
    return subject.Subscribe(std::move(observer));
  }
};

class ConsentScene {
 public:
  using PopupType = Velmora::Scripts::Popups::PopupType;
  using PopupState = ::Popups::PopupState<PopupType>;

  // The buttons the three features listen to, on one canvas.
  static std::vector<std::string> ButtonIds() {
    // The toggle button must stay first: Scene() adds the toggle's Image to the canvas's child 0,
    // which it takes to be the first id listed here.
    return {"Popup/PrivacyPolicy/ToggleGdprButton", "Popup/Gdpr/PrivacyPolicyButton",
            "Popup/PrivacyPolicy/PartnerButton", "OptionsMenu/RateApplicationButton"};
  }

  ConsentScene() {
    // Loads a table with a header and no rows, so the en_US column exists before SetLanguage
    // selects it below.
    SetTexts("");
    engine::RegisterEngineComponents(game.components());
    engine::RegisterUiComponents(game.components());
    ScreenFlow::RegisterComponents(game.components());
    texts.SetLanguage("en_US");
    // Bind dereferences this pointer while the scene loads, so it must not be null when Start is
    // called.
    config = std::make_unique<Common::Configuration::Assets::CommonConfigAsset>(
        std::vector<Common::Configuration::Assets::CommonConfigAsset::KeyValueValueUnion>{
            StringEntry("RateApplicationStoreUrl", "market://details?id=com.velmora.game")});
    remote.values["rate_application_min_end_game_count"] = 10;
    remote.values["rate_application_reminder_frequency"] = 20;
  }

  static Common::Configuration::Assets::CommonConfigAsset::KeyValueValueUnion StringEntry(std::string key,
                                                                                          std::string value) {
    // Only the string member is filled in; the code relies on a new entry already holding a value
    // object to write into.
    Common::Configuration::Assets::CommonConfigAsset::KeyValueValueUnion entry;
    entry.key = std::move(key);
    entry.value->stringValue = std::move(value);
    return entry;
  }

  // Texts: "Key,en_US\n" and then the rows given.
  void SetTexts(const std::string& rows) { texts.LoadFromString("Key,en_US\n" + rows); }

  // Loads the scene (the container starts), then makes the texts ready unless told not to.
  void Start(bool textsReady = true) {
    std::vector<std::unique_ptr<di::Installer>> installers;
    // The lambda captures this and runs Bind during the load, so whatever the controllers should
    // find as they start has to be in place before Start.
    installers.push_back(std::make_unique<LambdaInstaller>([this](di::DiContainer& c) { Bind(c); }));
    game.scenes().LoadSceneNow(Scene(), "consent scene", std::move(installers));
    // With textsReady false a test can check what happens before the texts arrive, then emit on
    // ready.subject itself.
    if (textsReady) ready.subject.OnNext(rx::Unit{});
  }

  ::User::IUserAccountAndPreferencesController& Account() {
    return game.Resolve<::User::IUserAccountAndPreferencesController>();
  }
  // Reads the state the popup controller publishes, not the request last made, so it can lag
  // behind popups.Show by some frames.
  const PopupState& Popup() {
    return game.Resolve<::Popups::IPopupController<PopupType>>().CurrentPopupState().Value();
  }
  engine::GameObject& Find(const std::string& path) {
    // A wrong path fails with its name in the message instead of a null dereference later in the
    // test.
    engine::GameObject* object = game.runtime().Find(path);
    if (object == nullptr) throw std::logic_error("no object " + path);
    return *object;
  }
  template <typename T>
  T& Get(const std::string& path) {
    T* component = Find(path).GetComponent<T>();
    if (component == nullptr) throw std::logic_error("no component on " + path);
    return *component;
  }

  // A press on a button, delivered by the next frame.
  void Click(const std::string& id) {
    // The id here is the button's bind id, not its object path as in Find. The tap goes to a point
    // on the screen rather than to the button itself.
    game.Tap(game.Resolve<engine::Button>(id).ScreenCentre());
    game.StepFrames(1);
  }

  // Asks for `popup` and waits until it is fully shown.
  void Open(PopupType popup) {
    // Show only places the request; the popup machine carries it out over the following frames,
    // hence the wait.
    popups.Show(popup);
    WaitFor(::Popups::PopupTransitionState::Opened);
  }
  // Asks the open popup to close with `reason` and waits until the layer is closed.
  void Close(::Popups::PopupClosingReason reason) {
    popups.Hide(reason);
    WaitFor(::Popups::PopupTransitionState::Closed);
  }
  void WaitFor(::Popups::PopupTransitionState state) {
    // Looks at the transition state alone, not at which popup is in it. The limit of 600 frames
    // turns a transition that never ends into an exception instead of an endless loop.
    if (!game.StepUntil([&] { return Popup().TransitionState == state; }, 600))
      throw std::logic_error("the popup layer never reached " + Common::EnumName(state));
  }

  GameHarness game;
  SettingsFile file;
  Localization::LocalizationManager texts;
  TextsReadyStandIn ready;
  std::unique_ptr<Common::Configuration::Assets::CommonConfigAsset> config;
  ConfigValuesStandIn remote;
  // Unlike the replayed text signal, a plain subject reaches only those subscribed at that moment,
  // so emit on this one and on consentRequests after Start.
  rx::Subject<PluginsAdditions::FirebaseAdditions::RemoteConfig::FirebaseRemoteConfigInitializedInfo> remoteAnswered;
  rx::Subject<::Gdpr::WantToInitializeGdprInfo> consentRequests;
  FakeUrlOpener urls;
  PopupRequestsStandIn<PopupType> popups;
  // Starts between the loading and splash menus with the transition Done, so a test that needs the
  // options or end-game menu has to change the state itself.
  menu_test::MenuStateStandIn menu{Transitions::MenuState(Transitions::MenuType::LoadingMenu,
                                                          Transitions::MenuType::SplashMenu,
                                                          Transitions::TransitionState::Done, false)};
  // The scene never emits on these three toggle streams; a test does so when it wants a preference
  // changed.
  rx::Subject<::User::WantToToggleMusic> toggleMusic;
  rx::Subject<::User::WantToToggleSoundEffects> toggleSoundEffects;
  rx::Subject<::User::WantToToggleVibrations> toggleVibrations;

 private:
  void Bind(di::DiContainer& c) {
    using Common::Injection::ContainerExtensions;
    c.BindInstance(file.Store(), di::Interfaces<storage::ISettingsStore>{}, {.bindSelf = false});
    c.BindInstance(toggleMusic, di::Interfaces<rx::IObservable<::User::WantToToggleMusic>>{}, {.bindSelf = false});
    c.BindInstance(toggleSoundEffects, di::Interfaces<rx::IObservable<::User::WantToToggleSoundEffects>>{},
                   {.bindSelf = false});
    c.BindInstance(toggleVibrations, di::Interfaces<rx::IObservable<::User::WantToToggleVibrations>>{},
                   {.bindSelf = false});
    c.BindInstance(menu,
                   di::Interfaces<Transitions::ICurrentMenuStateStream, Transitions::ICurrentMenuStateController>{},
                   {.bindSelf = false});
    c.BindInstance(texts, di::Interfaces<Localization::ILocalizationManager>{}, {.bindSelf = false});
    c.BindInstance(ready, di::Interfaces<Localization::ILocalizationManagerReadyStream>{}, {.bindSelf = false});
    // The one binding by its own type: the cast makes that type AbstractConfigAsset, so the asset
    // is found under the base class and not as CommonConfigAsset.
    c.BindInstance(static_cast<Common::Configuration::Assets::AbstractConfigAsset&>(*config), di::Interfaces<>{},
                   {.bindSelf = true});
    c.BindInstance(remote, di::Interfaces<PluginsAdditions::FirebaseAdditions::RemoteConfig::IConfigValuesService>{},
                   {.bindSelf = false});
    c.BindInstance(
        remoteAnswered,
        di::Interfaces<
            rx::IObservable<PluginsAdditions::FirebaseAdditions::RemoteConfig::FirebaseRemoteConfigInitializedInfo>>{},
        {.bindSelf = false});
    c.BindInstance(consentRequests, di::Interfaces<rx::IObservable<::Gdpr::WantToInitializeGdprInfo>>{},
                   {.bindSelf = false});
    c.BindInstance(urls, di::Interfaces<sdk::IUrlOpener>{}, {.bindSelf = false});
    popups.Bind(c);
    ContainerExtensions::BindController<::User::UserAccountAndPreferencesController>(c);
    Velmora::Scripts::Gdpr::GdprInstaller().InstallBindings(c);
    Velmora::Scripts::PrivacyPolicy::PrivacyPolicyInstaller().InstallBindings(c);
    Velmora::Scripts::RateApplication::RateApplicationInstaller().InstallBindings(c);
    ContainerExtensions::BindController<::User::RateApplicationSavedInfoController>(c);
  }

  static nlohmann::json Bound(const std::string& type, const std::string& id, nlohmann::json fields = {}) {
    nlohmann::json component = {{"type", type}, {"bind", id}};
    // The default argument is a null json, and then no "fields" key is written at all.
    if (!fields.is_null()) component["fields"] = std::move(fields);
    return component;
  }
  // Sets position and size only. An object that needs other anchors or another pivot, like the
  // scroll content below, has to spell out its RectTransform.
  static nlohmann::json Rect(glm::vec2 position, glm::vec2 size) {
    return {{"type", "RectTransform"},
            {"fields", {{"anchoredPosition", {position.x, position.y}}, {"sizeDelta", {size.x, size.y}}}}};
  }

  nlohmann::json Scene() const {
    using nlohmann::json;
    json objects = json::array();
    objects.push_back(PopupAnimationRootObject());
    json canvas = ButtonCanvasObjects("Buttons", ButtonIds(), -300.0f, 150.0f)[0];
    // Child 0 is the toggle button, so the button and this Image share one object and one id and
    // are told apart by component type.
    canvas["children"][0]["components"].push_back(
        Bound("Image", "Popup/PrivacyPolicy/ToggleGdprButton", {{"color", {0.5, 0.5, 0.5, 1.0}}}));
    // nlohmann::json makes an object of a brace list whose elements are all pairs led by a string,
    // and an array of other lists. The extra braces around a lone child such as Knob therefore
    // keep "children" an array.
    json toggle = {
        {"name", "Toggle"},
        {"components", {Rect({0.0f, 400.0f}, {200.0f, 60.0f})}},
        {"children",
         {{{"name", "OffText"},
           {"components", {Rect({0, 0}, {100, 40}), Bound("Text", "Popup/PrivacyPolicy/ToggleOffText")}}},
          {{"name", "OnText"},
           {"components", {Rect({0, 0}, {100, 40}), Bound("Text", "Popup/PrivacyPolicy/ToggleOnText")}}},
          {{"name", "KnobRoot"},
           {"components", {Bound("RectTransform", "Popup/PrivacyPolicy/ToggleKnobRoot", {{"sizeDelta", {40, 40}}})}},
           {"children",
            {{{"name", "Knob"},
              {"components",
               {Rect({0, 0}, {40, 40}),
                Bound("Image", "Popup/PrivacyPolicy/ToggleKnobImage", {{"color", {0.5, 0.5, 0.5, 1.0}}})}}}}}}}}};
    canvas["children"].push_back(toggle);
    // A 400-high view on a 2000-high text that hangs from the view's top-left corner.
    json content = {
        {"name", "Content"},
        {"components",
         {{{"type", "RectTransform"},
           {"fields",
            {{"anchorMin", {0, 1}}, {"anchorMax", {0, 1}}, {"pivot", {0, 1}}, {"sizeDelta", {300, 2000}}}}}}}};
    // View and content are both 300 wide, so there is nothing to scroll sideways; vertically the
    // text can travel 2000 - 400 = 1600 units. The "content" field names the child object, so the
    // two names must match.
    canvas["children"].push_back({{"name", "Scroll"},
                                  {"components",
                                   {Rect({-300.0f, 0.0f}, {300.0f, 400.0f}),
                                    Bound("ScrollRect", "Popup/PrivacyPolicy/ScrollRect", {{"content", "Content"}})}},
                                  {"children", {content}}});
    // The id begins with OptionMenu, while the rate button's id begins with OptionsMenu; they are
    // separate keys and each must be kept letter for letter.
    canvas["children"].push_back(
        {{"name", "OptionsRoot"}, {"components", {Bound("CanvasGroup", "OptionMenu/RootCanvasGroup")}}});
    canvas["children"].push_back(
        {{"name", "EndGameRoot"}, {"components", {Bound("CanvasGroup", "EndGameMenu/RootCanvasGroup")}}});
    // push_back stores a copy of canvas, so every child has to be added before this line to reach
    // the scene.
    objects.push_back(canvas);
    return {{"name", "ConsentScene"}, {"objects", objects}};
  }
};

}  // namespace testing_support
