#pragma once
// What the tests of the board's header, score and timed modes share: the player's real
// game-mode store on a settings database of the test's own, the shipped game settings, an
// English localisation, and scene objects written in a few words.
//
//   board_test::BoardServices services;
//   installers.push_back(std::make_unique<testing_support::LambdaInstaller>([&](di::DiContainer& c) {
//     services.Bind(c);  // the store, the settings, the texts and their "loaded" signal
//   }));
//   nlohmann::json canvas = board_test::Canvas("Header", {board_test::UiText("Score", "Game/Score")});
//
// The store answers the switch and experience requests of whatever the test binds for them.

#include "core/localization/Contracts/ILocalizationManager.hpp"
#include "core/localization/Services/LocalizationManager.hpp"
#include "core/localization/Signals/LocalizationSignals.hpp"
#include "gameplay/settings/GameSpecificSettings.hpp"
#include "platform/di/Di.hpp"
#include "platform/storage/SqliteSettingsStore.hpp"
#include "player_data/user_additional_preferences/Contracts/IUserAdditionalPreferencesController.hpp"
#include "player_data/user_additional_preferences/Installers/UserAdditionalPreferencesInstaller.hpp"
#include "support/GameHarness.hpp"
#include "support/ScratchFolder.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <utility>

namespace board_test {

namespace Prefs = Velmora::Scripts::UserAdditionalPreferences;

// An interface object with a rectangle `size` at `position` from its parent's centre.
inline nlohmann::json UiObject(const std::string& name, nlohmann::json::array_t children = {},
                               std::pair<float, float> size = {400.0f, 100.0f},
                               std::pair<float, float> position = {0.0f, 0.0f}) {
  nlohmann::json object = {{"name", name},
                           {"components",
                            {{{"type", "RectTransform"},
                              {"fields",
                               {{"anchorMin", {0.5, 0.5}},
                                {"anchorMax", {0.5, 0.5}},
                                {"pivot", {0.5, 0.5}},
                                {"anchoredPosition", {position.first, position.second}},
                                {"sizeDelta", {size.first, size.second}}}}}}}};
  if (!children.empty()) object["children"] = std::move(children);
  return object;
}

// An interface object bound as an object under `bind`.
inline nlohmann::json BoundObject(const std::string& name, const std::string& bind,
                                  nlohmann::json::array_t children = {}) {
  nlohmann::json object = UiObject(name, std::move(children));
  object["bind"] = bind;
  return object;
}

// A text bound under `bind`; `fields` are the Text's authored fields.
inline nlohmann::json UiText(const std::string& name, const std::string& bind,
                             nlohmann::json fields = {{"fontSize", 40}},
                             std::pair<float, float> size = {400.0f, 100.0f}) {
  nlohmann::json object = UiObject(name, {}, size);
  object["components"].push_back({{"type", "Text"}, {"bind", bind}, {"fields", std::move(fields)}});
  return object;
}

// A screen-filling canvas laid out for 1080 x 1920.
inline nlohmann::json Canvas(const std::string& name, nlohmann::json::array_t children) {
  return {
      {"name", name},
      {"components",
       {{{"type", "RectTransform"},
         {"fields",
          {{"anchorMin", {0, 0}},
           {"anchorMax", {1, 1}},
           {"pivot", {0.5, 0.5}},
           {"anchoredPosition", {0, 0}},
           {"sizeDelta", {0, 0}}}}},
        {{"type", "Canvas"}, {"fields", {{"sortingOrder", 0}}}},
        {{"type", "CanvasScaler"}, {"fields", {{"referenceResolution", {1080, 1920}}, {"matchWidthOrHeight", 0.5}}}}}},
      {"children", std::move(children)}};
}

// The shipped game settings.
inline Velmora::Scripts::Game::GameSpecificSettings ShippedSettings() {
  return Velmora::Scripts::Game::GameSpecificSettings::Load(testing_support::GameHarness::DefaultAssetsFolder() /
                                                            "Settings" / "GameSpecificSettings.json");
}

// The signal that the texts have loaded, sent by the test.
struct LocalizationLoadedStandIn final
    : rx::IObservable<PluginsAdditions::LocalizationAdditions::LocalizationInitializedInfo> {
  using Info = PluginsAdditions::LocalizationAdditions::LocalizationInitializedInfo;
  rx::Subject<Info> subject;
  rx::Subscription Subscribe(rx::ObserverPtr<Info> observer) override { return subject.Subscribe(std::move(observer)); }
  void Send() { subject.OnNext(Info{}); }
};

struct BoardServices {
  BoardServices() {
    texts.LoadFromString(
        "Key,en_US\n"
        "Splash_UnLockMode_MinLevel,From level {0}\n"
        "EndGame_TimedMode_SpecialModeText,EXPERT\n"
        "EndGame_HardCoreMode_SpecialModeText,HARDCORE\n");
    texts.SetLanguage("en_US");
  }

  // Binds the store (on the test's database), the settings, the texts and their loaded signal.
  void Bind(di::DiContainer& c) {
    c.BindInstance(*database, di::Interfaces<storage::ISettingsStore>{});
    c.BindInstance(settings, di::Interfaces<>{}, {.bindSelf = true});
    c.BindInstance(texts, di::Interfaces<Localization::ILocalizationManager>{});
    c.BindInstance(loaded, di::Interfaces<rx::IObservable<LocalizationLoadedStandIn::Info>>{});
    Prefs::UserAdditionalPreferencesInstaller().InstallBindings(c);
  }

  testing_support::ScratchFolder folder;
  std::unique_ptr<storage::SqliteSettingsStore> database = storage::SqliteSettingsStore::Open(folder / "settings.db");
  Velmora::Scripts::Game::GameSpecificSettings settings = ShippedSettings();
  Localization::LocalizationManager texts;
  LocalizationLoadedStandIn loaded;
};

}  // namespace board_test
