#pragma once
// The social feature as the game installs it, in a scene holding its three buttons, with the
// game-services platform, start-up's sign-in request and the game-mode switches played by the test.

#include "contracts/social/Signals/SocialSignals.hpp"
#include "platform/di/Di.hpp"
#include "platform/engine/ui/ScriptedClick.hpp"
#include "platform/engine/ui/UiComponents.hpp"
#include "platform/rx/Rx.hpp"
#include "player_data/user_additional_preferences/Contracts/IUserAdditionalPreferencesController.hpp"
#include "social/velmora_social/Installers/SocialInstaller.hpp"
#include "support/ButtonCanvas.hpp"
#include "support/FakeSocial.hpp"
#include "support/GameHarness.hpp"
#include "support/LambdaInstaller.hpp"
#include "support/StreamRecorder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace social_test {

namespace Prefs = Velmora::Scripts::UserAdditionalPreferences;
using testing_support::StreamRecorder;

// The same text binds the button in SocialButtonObjects and finds it in Click, so both must go
// through these constants.
inline constexpr const char* kAchievementsButton = "SplashMenu/ShowAchievementsButton";
inline constexpr const char* kBoardsButton = "SplashMenu/ShowLeaderboardButton";
inline constexpr const char* kEndGameBoardButton = "EndGameMenu/LeaderboardButton";

// Keeps each preference in a property that a test can change while the scene runs. The Subscribe
// overloads are told apart by the observer's value type and pass the observer on to the matching
// property.
struct SwitchesStandIn final : Prefs::IUserAdditionalPreferencesController {
  rx::Subscription Subscribe(rx::ObserverPtr<Prefs::TimedModeToggled> o) override { return timed.Subscribe(o); }
  rx::Subscription Subscribe(rx::ObserverPtr<Prefs::HooverModeToggled> o) override { return hoover.Subscribe(o); }
  rx::Subscription Subscribe(rx::ObserverPtr<Prefs::UserXP> o) override { return xp.Subscribe(o); }
  rx::ReactiveProperty<Prefs::TimedModeToggled>& TimedMode() override { return timed; }
  rx::ReactiveProperty<Prefs::HooverModeToggled>& HooverMode() override { return hoover; }
  rx::ReactiveProperty<Prefs::UserXP>& UserXP() override { return xp; }
  rx::ReactiveProperty<Prefs::UserTimedModeBestScore>& UserTimedModeBestScore() override { return timedBest; }
  rx::ReactiveProperty<Prefs::UserHardCoreModeBestScore>& UserHardCoreModeBestScore() override { return hardCoreBest; }
  rx::ReactiveProperty<Prefs::TotalHexagonsCompleted>& TotalHexagonsCompleted() override { return hexagons; }
  rx::ReactiveProperty<Prefs::TutorialNormalCompleted>& TutorialNormalCompleted() override { return normalTutorial; }
  rx::ReactiveProperty<Prefs::TutorialExpertCompleted>& TutorialExpertCompleted() override { return expertTutorial; }
  rx::ReactiveProperty<Prefs::TutorialHardCoreCompleted>& TutorialHardCoreCompleted() override {
    return hardCoreTutorial;
  }

  // The two switches change one after the other, hoover first. Going from {true, false} to {false,
  // true}, a listener to hoover would find {false, false} in between.
  void Set(bool hooverOn, bool timedOn) {
    hoover.SetValue({hooverOn});
    timed.SetValue({timedOn});
  }

  // With these starting values, timed off and hoover on, the end menu's button stands for the
  // normal board.
  rx::ReactiveProperty<Prefs::TimedModeToggled> timed{{false}};
  rx::ReactiveProperty<Prefs::HooverModeToggled> hoover{{true}};
  rx::ReactiveProperty<Prefs::UserXP> xp{{0}};
  rx::ReactiveProperty<Prefs::UserTimedModeBestScore> timedBest{{0}};
  rx::ReactiveProperty<Prefs::UserHardCoreModeBestScore> hardCoreBest{{0}};
  rx::ReactiveProperty<Prefs::TotalHexagonsCompleted> hexagons{{0}};
  rx::ReactiveProperty<Prefs::TutorialNormalCompleted> normalTutorial{{false}};
  rx::ReactiveProperty<Prefs::TutorialExpertCompleted> expertTutorial{{false}};
  rx::ReactiveProperty<Prefs::TutorialHardCoreCompleted> hardCoreTutorial{{false}};
};

// Start-up's sign-in request, published when the test says so and replayed like start-up's.
struct SignInRequestStandIn final : rx::IObservable<Social::WantToInitializeSocialInfo> {
  // An observer joins the subject in place at that moment, so one that subscribed before Reset
  // hears nothing published after it.
  rx::Subscription Subscribe(rx::ObserverPtr<Social::WantToInitializeSocialInfo> o) override {
    return subject->Subscribe(std::move(o));
  }
  void Publish() { subject->OnNext({}); }
  // Forgets what was published, for a new scene.
  void Reset() { subject = std::make_unique<rx::ReplaySubject<Social::WantToInitializeSocialInfo>>(); }
  std::unique_ptr<rx::ReplaySubject<Social::WantToInitializeSocialInfo>> subject =
      std::make_unique<rx::ReplaySubject<Social::WantToInitializeSocialInfo>>();
};

// The buttons' centres lie at -300, -100 and 100. Each is 100 high, which leaves gaps of 100, so a
// click on one cannot hit its neighbour.
inline nlohmann::json SocialButtonObjects() {
  return testing_support::ButtonCanvasObjects(
      "SocialButtons", {kAchievementsButton, kBoardsButton, kEndGameBoardButton}, -300.0f, 200.0f);
}

class SocialScene : public ::testing::Test {
 protected:
  // The scene's objects name their components by type, so the interface types have to be
  // registered before Start loads the scene.
  SocialScene() { engine::RegisterUiComponents(game.components()); }

  void Start() {
    std::vector<std::unique_ptr<di::Installer>> installers;
    installers.push_back(std::make_unique<testing_support::LambdaInstaller>([this](di::DiContainer& c) {
      c.BindInstance(social, di::Interfaces<sdk::ISocial>{});
      c.BindInstance(signInRequest, di::Interfaces<rx::IObservable<Social::WantToInitializeSocialInfo>>{});
      c.BindInstance(switches, di::Interfaces<Prefs::IUserAdditionalPreferencesController>{});
      Velmora::Scripts::Social::SocialInstaller().InstallBindings(c);
    }));
    // The scene is loaded when this returns, so a test can resolve contracts from it straight
    // away.
    game.scenes().LoadSceneNow(nlohmann::json{{"name", "Social"}, {"objects", SocialButtonObjects()}},
                               "social test scene", std::move(installers));
  }

  // The platform and start-up's request as new, for the next case of a table (the scene must be unloaded first).
  void ResetPlatform() {
    social.signInResult = true;
    social.signedIn = false;
    social.holdAnswers = false;
    // Drops answers still held for the previous scene, so that ReleaseAnswers in the next case
    // sends only its own.
    social.held.clear();
    social.activateCalls = 0;
    social.authenticateCalls = 0;
    social.screens.clear();
    // A request left in the subject would be replayed to the next scene as it subscribes, and a
    // sign-in would start before the test asks for one.
    signInRequest.Reset();
  }

  // A click is delivered on the next frame; the platform answers on the frame after.
  void Click(const std::string& id) {
    // A failed ASSERT leaves only this helper: no frames are stepped, but the calling test goes on
    // with its own checks.
    ASSERT_TRUE(engine::ClickButtonByIdentifier(game.runtime(), id)) << id;
    game.StepFrames(2);
  }

  // The fake platform and the stand-ins outlive the scene, which goes with the harness.
  testing_support::FakeSocial social;
  SignInRequestStandIn signInRequest;
  SwitchesStandIn switches;
  testing_support::GameHarness game;
};

}  // namespace social_test
