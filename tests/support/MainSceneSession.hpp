#pragma once
// The shipped main scene as the program runs it — its own installers, the game's whole
// composition — on a player device of the test's own (settings, data folder and the recording
// fakes of the outside services), driven as a player would: clicks on the buttons a player
// sees, taps and the back key. For the tests of the app library (it needs velmora_app).
//
//   testing_support::MainSceneSession session;
//   session.AcceptConsent();                       // first start: the consent popup
//   session.WaitForMenu(Transitions::MenuType::SplashMenu);
//   session.Click("SplashMenu/PlayButton");

#include "platform/engine/ui/ScriptedClick.hpp"
#include "screen_flow/transitions/Contracts/MenuStateContracts.hpp"
#include "support/GameHarness.hpp"
#include "support/PlayerDevice.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace testing_support {

struct MainSceneSession {
  // `language` (such as "fr_FR") stands for the player's system language when it is given.
  explicit MainSceneSession(GameHarnessOptions options = {}, const std::string& language = {})
      : game(WithProject(options, device)) {
    if (!language.empty()) game.runtime().application().SetLanguageOverride(language);
    Start();
  }

  template <class T>
  T& Resolve(std::string_view id = {}) {
    return game.Resolve<T>(id);
  }

  Transitions::MenuState Menu() {
    return Resolve<Transitions::ICurrentMenuStateController>().CurrentMenuState().Value();
  }
  // Steps until `menu` has finished opening; false after `seconds` of real time.
  bool WaitForMenu(Transitions::MenuType menu, double seconds = 20) {
    return StepUntil(
        [&] { return Menu().Current == menu && Menu().TransitionState == Transitions::TransitionState::Done; },
        seconds);
  }
  // Steps until a click on `button` would reach it; false after `seconds` of real time.
  bool WaitForClickable(const std::string& button, double seconds = 20) {
    return StepUntil([&] { return engine::IsButtonClickableByIdentifier(game.runtime(), button); }, seconds);
  }
  // Steps frames until `done` holds, answering each remote-configuration fetch as the service
  // would (while answerFetches is on); false after `seconds` of real time (60 frames a second).
  template <typename F>
  bool StepUntil(F done, double seconds = 20) {
    return game.StepUntil(
        [&] {
          if (answerFetches) device.remoteConfig->AnswerFetch(sdk::RemoteFetchStatus::Completed);
          return done();
        },
        static_cast<int64_t>(seconds * 60));
  }
  // Waits for `button` to be clickable, clicks it and lets the click's frame run.
  bool Click(const std::string& button, double seconds = 20) {
    if (!WaitForClickable(button, seconds)) return false;
    engine::ClickButtonByIdentifier(game.runtime(), button);
    game.StepFrames(1);
    return true;
  }
  // The first start's consent popup, accepted.
  bool AcceptConsent() { return Click("Popup/Gdpr/AcceptButton"); }

  PlayerDevice device;
  GameHarness game;
  bool answerFetches = true;

 private:
  void Start() {
    device.Attach(game);
    game.LoadScene(0);
    game.StepUntil([&] { return game.scenes().CurrentSceneName() == "Main"; }, 300);
  }
  static GameHarnessOptions WithProject(GameHarnessOptions options, PlayerDevice& device) {
    options.projectContainer = &device.project;
    return options;
  }
};

}  // namespace testing_support
