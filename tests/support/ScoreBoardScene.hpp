#pragma once
// A small board scene for the score, the countdown and the usage hint: the in-game header
// texts, the countdown's root, label and warning effect, the hint, the four end-game texts, a
// "Board" object carrying CurrentScoreScript, UsageDescriptionTextScript and TimerManagerScript
// (bound under their contracts) with an inactive floating-text template "GainText" (a world
// text with a child sprite), and an "Origin" object where gains are made. The real store
// answers the score's experience requests; the menu state is a stand-in the test moves.

#include "gameplay/GameplayComponents.hpp"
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
  // `score`: the score's authored fields over those of ScoreFields().
  explicit ScoreBoardScene(const nlohmann::json& score = nlohmann::json::object()) {
    engine::RegisterEngineComponents(game.components());
    engine::RegisterUiComponents(game.components());
    Velmora::Scripts::Game::RegisterComponents(game.components());
    game.runtime().application().SetDeveloperAids(false);

    nlohmann::json objects = BoardCanvases();
    objects.push_back(ScoreObject("Board", score));
    objects.push_back({{"name", "Origin"}, {"transform", {{"position", {1.0, 0.0, 2.0}}}}});

    std::vector<std::unique_ptr<di::Installer>> installers;
    installers.push_back(std::make_unique<testing_support::LambdaInstaller>([this](di::DiContainer& c) {
      services.Bind(c);
      BindSilentModeSwitches(c);
      c.BindInstance(menu, di::Interfaces<Transitions::ICurrentMenuStateStream>{});
    }));
    game.scenes().LoadSceneNow(nlohmann::json{{"name", "ScoreBoard"}, {"objects", objects}}, "score board scene",
                               std::move(installers));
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
