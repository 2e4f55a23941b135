#pragma once
// What the tests of the board share: the player's real game-mode store on a settings database
// of the test's own, the shipped game settings, an English localisation, scene objects written
// in a few words, and the real score, usage hint and countdown with every interface object they
// name.
//
//   board_test::BoardServices services;
//   installers.push_back(std::make_unique<testing_support::LambdaInstaller>([&](di::DiContainer& c) {
//     services.Bind(c);  // the store, the settings, the texts and their "loaded" signal
//     board_test::BindSilentModeSwitches(c);  // nobody asks for a mode switch
//   }));
//   nlohmann::json objects = board_test::BoardCanvases();  // "Header" and "EndGame"
//   objects.push_back(board_test::ScoreObject("Score"));   // score, hint and countdown
//
// The store answers the switch and experience requests of whatever the test binds for them (the
// score on the board is the experience stream).

#include "core/localization/Contracts/ILocalizationManager.hpp"
#include "core/localization/Services/LocalizationManager.hpp"
#include "core/localization/Signals/LocalizationSignals.hpp"
#include "gameplay/installers/PendingFeaturesInstaller.hpp"
#include "gameplay/settings/GameSpecificSettings.hpp"
#include "platform/di/Di.hpp"
#include "platform/storage/SqliteSettingsStore.hpp"
#include "player_data/user_additional_preferences/Contracts/IUserAdditionalPreferencesController.hpp"
#include "player_data/user_additional_preferences/Installers/UserAdditionalPreferencesInstaller.hpp"
#include "player_data/user_additional_preferences/Signals/UserAdditionalPreferencesSignals.hpp"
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
    BindTexts(c);
    Prefs::UserAdditionalPreferencesInstaller().InstallBindings(c);
  }
  // Binds only the texts and their loaded signal, for a test with stores and settings of its own.
  void BindTexts(di::DiContainer& c) {
    c.BindInstance(texts, di::Interfaces<Localization::ILocalizationManager>{});
    c.BindInstance(loaded, di::Interfaces<rx::IObservable<LocalizationLoadedStandIn::Info>>{});
  }

  testing_support::ScratchFolder folder;
  std::unique_ptr<storage::SqliteSettingsStore> database = storage::SqliteSettingsStore::Open(folder / "settings.db");
  Velmora::Scripts::Game::GameSpecificSettings settings = ShippedSettings();
  Localization::LocalizationManager texts;
  LocalizationLoadedStandIn loaded;
};

// The switch requests of the timed and hoover modes, which nobody sends.
inline void BindSilentModeSwitches(di::DiContainer& c) {
  using Velmora::Scripts::Game::Installers::SilentStream;
  c.BindSingle<SilentStream<rx::IObservable<Prefs::WantToToggleTimedMode>, Prefs::WantToToggleTimedMode>>(
      di::Interfaces<rx::IObservable<Prefs::WantToToggleTimedMode>>{});
  c.BindSingle<SilentStream<rx::IObservable<Prefs::WantToToggleHoover>, Prefs::WantToToggleHoover>>(
      di::Interfaces<rx::IObservable<Prefs::WantToToggleHoover>>{});
}

// The interface objects the score, the usage hint and the countdown name: the in-game header
// canvas "Header" (the score, best-score and combo texts, the countdown's root "TimerRoot" with
// its label "TimerText" and warning effect "TimerWarningEffect", and the hint "Hint") and the
// end-game canvas "EndGame" (the score and best score with their names, in rectangles of
// different sizes so that each text fits at another size).
inline nlohmann::json::array_t BoardCanvases() {
  const nlohmann::json autoSized = {{"fontSize", 90}, {"autoSize", true}, {"minSize", 10}, {"maxSize", 90}};
  nlohmann::json header = Canvas(
      "Header", {UiText("Score", "Game/TimedMode/CurrentScoreText"), UiText("Best", "Game/TimedMode/BestScoreText"),
                 UiText("Combo", "Game/Header/ComboMultiplierAmountText"),
                 BoundObject("TimerRoot", "Game/TimedMode/TimerRoot",
                             {UiText("TimerText", "Game/TimedMode/TimerText"),
                              BoundObject("TimerWarningEffect", "Game/TimedMode/TimerWarningEffect")}),
                 UiObject("Hint")});
  nlohmann::json endGame =
      Canvas("EndGame", {UiText("Score", "EndGame/TimedMode/CurrentScoreText", autoSized, {600.0f, 120.0f}),
                         UiText("ScoreName", "EndGame/TimedMode/CurrentScoreNameText", autoSized, {300.0f, 40.0f}),
                         UiText("Best", "EndGame/TimedMode/BestScoreText", autoSized, {600.0f, 120.0f}),
                         UiText("BestName", "EndGame/TimedMode/BestScoreNameText", autoSized, {300.0f, 60.0f})});
  endGame["children"][1]["components"][1]["fields"]["text"] = "Score of the game";
  endGame["children"][3]["components"][1]["fields"]["text"] = "Best";
  return {header, endGame};
}

// The score's authored fields of the board tests (no gain per second, one point a shot, the
// floating-text template "GainText" of ScoreObject), with `fields` over them.
inline nlohmann::json ScoreFields(const nlohmann::json& fields = nlohmann::json::object()) {
  nlohmann::json scoreFields = {{"initialScore", 0},
                                {"scoreDeltaPerSecond", 0.0},
                                {"scoreDeltaPerBallShot", 1.0},
                                {"scoreDeltaPerBallCaptured", 50.0},
                                {"scoreDeltaPerCheeseCompleted", 100.0},
                                {"scoreTextAnimationTime", 0.3},
                                {"scoreGainTextTemplate", "GainText"}};
  scoreFields.update(fields);
  return scoreFields;
}

// An object `name` carrying CurrentScoreScript (ScoreFields(scoreFields)), the usage hint on
// "/Header/Hint" and TimerManagerScript, in this order, each bound under its contracts, with an
// inactive floating-text template "GainText" (a world text with a child sprite). The canvases
// of BoardCanvases() go in the same scene.
inline nlohmann::json ScoreObject(const std::string& name,
                                  const nlohmann::json& scoreFields = nlohmann::json::object()) {
  return {{"name", name},
          {"components",
           {{{"type", "Velmora.CurrentScoreScript"}, {"contracts", true}, {"fields", ScoreFields(scoreFields)}},
            {{"type", "Velmora.UsageDescriptionTextScript"},
             {"contracts", true},
             {"fields", {{"descriptionText", "/Header/Hint"}}}},
            {{"type", "Velmora.TimerManagerScript"}, {"contracts", true}}}},
          {"children",
           {{{"name", "GainText"},
             {"active", false},
             {"components",
              {{{"type", "ShapeRenderer"}, {"fields", {{"kind", "Text"}, {"text", "0"}, {"color", "#FFFFFF"}}}}}},
             {"children",
              {{{"name", "Sprite"},
                {"components",
                 {{{"type", "ShapeRenderer"}, {"fields", {{"kind", "Circle"}, {"color", "#FF0000"}}}}}}}}}}}}};
}

}  // namespace board_test
