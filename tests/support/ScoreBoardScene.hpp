#pragma once
// A small board scene for the score, the countdown and the usage hint: the in-game header
// texts, the countdown's root, label and warning effect, the hint, the four end-game texts, a
// "Board" object carrying CurrentScoreScript, UsageDescriptionTextScript and TimerManagerScript
// (bound under their contracts) with an inactive floating-text template "GainText" (a world
// text with a child sprite), and an "Origin" object where gains are made. The real store
// answers the score's experience requests; the menu state is a stand-in the test moves.

#include "gameplay/GameplayComponents.hpp"
#include "gameplay/installers/PendingFeaturesInstaller.hpp"
#include "gameplay/score/CurrentScoreScript.hpp"
#include "gameplay/score/UsageDescriptionTextScript.hpp"
#include "gameplay/timed_mode/TimerManagerScript.hpp"
#include "platform/engine/EngineComponents.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/UiComponents.hpp"
#include "support/BoardTestKit.hpp"
#include "support/GameHarness.hpp"
#include "support/LambdaInstaller.hpp"
#include "support/MenuStateStandIn.hpp"

#include <memory>
#include <string>
#include <vector>

namespace board_test {

class ScoreBoardScene {
 public:
  // `score`: the score's authored fields over the defaults below.
  explicit ScoreBoardScene(const nlohmann::json& score = nlohmann::json::object()) {
    engine::RegisterEngineComponents(game.components());
    engine::RegisterUiComponents(game.components());
    Velmora::Scripts::Game::RegisterComponents(game.components());
    game.runtime().application().SetDeveloperAids(false);

    nlohmann::json scoreFields = {{"initialScore", 0},
                                  {"scoreDeltaPerSecond", 0.0},
                                  {"scoreDeltaPerBallShot", 1.0},
                                  {"scoreDeltaPerBallCaptured", 50.0},
                                  {"scoreDeltaPerCheeseCompleted", 100.0},
                                  {"scoreTextAnimationTime", 0.3},
                                  {"scoreGainTextTemplate", "GainText"}};
    scoreFields.update(score);
    const nlohmann::json autoSized = {{"fontSize", 90}, {"autoSize", true}, {"minSize", 10}, {"maxSize", 90}};
    nlohmann::json header = Canvas(
        "Header", {UiText("Score", "Game/TimedMode/CurrentScoreText"), UiText("Best", "Game/TimedMode/BestScoreText"),
                   UiText("Combo", "Game/Header/ComboMultiplierAmountText"),
                   BoundObject("TimerRoot", "Game/TimedMode/TimerRoot",
                               {UiText("TimerText", "Game/TimedMode/TimerText"),
                                BoundObject("TimerWarningEffect", "Game/TimedMode/TimerWarningEffect")}),
                   UiObject("Hint")});
    // Rectangles of different sizes, so that each text fits at another size.
    nlohmann::json endGame =
        Canvas("EndGame", {UiText("Score", "EndGame/TimedMode/CurrentScoreText", autoSized, {600.0f, 120.0f}),
                           UiText("ScoreName", "EndGame/TimedMode/CurrentScoreNameText", autoSized, {300.0f, 40.0f}),
                           UiText("Best", "EndGame/TimedMode/BestScoreText", autoSized, {600.0f, 120.0f}),
                           UiText("BestName", "EndGame/TimedMode/BestScoreNameText", autoSized, {300.0f, 60.0f})});
    endGame["children"][1]["components"][1]["fields"]["text"] = "Score of the game";
    endGame["children"][3]["components"][1]["fields"]["text"] = "Best";
    nlohmann::json board = {
        {"name", "Board"},
        {"components",
         {{{"type", "Velmora.CurrentScoreScript"}, {"contracts", true}, {"fields", scoreFields}},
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
    nlohmann::json origin = {{"name", "Origin"}, {"transform", {{"position", {1.0, 0.0, 2.0}}}}};

    std::vector<std::unique_ptr<di::Installer>> installers;
    installers.push_back(std::make_unique<testing_support::LambdaInstaller>([this](di::DiContainer& c) {
      using Velmora::Scripts::Game::Installers::SilentStream;
      services.Bind(c);
      c.BindInstance(menu, di::Interfaces<Transitions::ICurrentMenuStateStream>{});
      c.BindSingle<SilentStream<rx::IObservable<Prefs::WantToToggleTimedMode>, Prefs::WantToToggleTimedMode>>(
          di::Interfaces<rx::IObservable<Prefs::WantToToggleTimedMode>>{});
      c.BindSingle<SilentStream<rx::IObservable<Prefs::WantToToggleHoover>, Prefs::WantToToggleHoover>>(
          di::Interfaces<rx::IObservable<Prefs::WantToToggleHoover>>{});
    }));
    game.scenes().LoadSceneNow(nlohmann::json{{"name", "ScoreBoard"}, {"objects", {header, endGame, board, origin}}},
                               "score board scene", std::move(installers));
  }

  Velmora::Scripts::Score::CurrentScoreScript& Score() {
    return game.Resolve<Velmora::Scripts::Score::CurrentScoreScript>();
  }
  Velmora::Scripts::Score::UsageDescriptionTextScript& Hint() {
    return game.Resolve<Velmora::Scripts::Score::UsageDescriptionTextScript>();
  }
  Velmora::Scripts::TimedMode::TimerManagerScript& Timer() {
    return game.Resolve<Velmora::Scripts::TimedMode::TimerManagerScript>();
  }
  Prefs::IUserAdditionalPreferencesController& Store() {
    return game.Resolve<Prefs::IUserAdditionalPreferencesController>();
  }
  engine::Text& TextOf(const std::string& id) { return game.Resolve<engine::Text>(id); }
  engine::GameObject& Object(const std::string& path) { return *game.runtime().Find(path); }
  engine::Transform* Origin() { return &game.runtime().Find("Origin")->transform(); }

  // Normal (timed off, hoover on), Expert (both on) or Hardcore (timed on, hoover off).
  void Mode(bool timed, bool hoover) {
    Store().HooverMode().SetValue({hoover});
    Store().TimedMode().SetValue({timed});
  }

  BoardServices services;
  menu_test::MenuStateStandIn menu{Transitions::MenuState(
      Transitions::MenuType::SplashMenu, Transitions::MenuType::InGameMenu, Transitions::TransitionState::Done, false)};
  testing_support::GameHarness game;
};

}  // namespace board_test
