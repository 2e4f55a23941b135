/*
 * Checks which button clicks and capture messages lead to a vibration, and that the account's
 * switch decides it. A scene is started with the switch on or off and events are then pushed into
 * it: a click is a tap at the button's centre followed by one frame, a capture goes straight into
 * a hexagon's subject. Both installers bind into one container, and the outcome is read from the
 * list that the recording haptics keeps. Start has to come before any click or capture, because it
 * loads the buttons and installs the layers that react to them.
 */
#include "contracts/hexagons/Signals/BallCaptured.hpp"
#include "gameplay/vibrations/Installers/VibrationInstaller.hpp"
#include "platform/engine/EngineComponents.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/UiComponents.hpp"
#include "player_data/vibrations/Installers/VibrationInstaller.hpp"
#include "support/ButtonCanvas.hpp"
#include "support/FakeHaptics.hpp"
#include "support/GameHarness.hpp"
#include "support/LambdaInstaller.hpp"
#include "support/PreferenceStoresStandIn.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using sdk::HapticKind;
using Velmora::Scripts::Hexagons::BallCaptured;

constexpr const char* kMusicButton = "OptionsMenu/MusicButton";
constexpr const char* kResumeButton = "PauseMenu/ResumeButton";
constexpr const char* kUnmarkedButton = "SplashMenu/UnmarkedButton";

// Both haptics layers over a scene of three buttons, the first two also bound under
// "Vibration/Selection", with two hexagons' capture streams, the account store's switch and the
// recording haptics.
class HapticsScene {
 public:
  void Start(bool vibrationsOn) {
    // The switch gets its value before the scene loads, so the installed layers meet it already
    // set. SetSwitch covers changes after that.
    account.vibrations.SetValue({vibrationsOn});
    engine::RegisterEngineComponents(game.components());
    engine::RegisterUiComponents(game.components());
    // The helper returns a list of objects and the canvas is its first entry. The loop below
    // counts on the children having the order of the identifiers given here, so index 0 is the
    // music button and index 1 the resume button.
    nlohmann::json canvas = testing_support::ButtonCanvasObjects(
        "Buttons", {kMusicButton, kResumeButton, kUnmarkedButton}, -200.0f, 150.0f)[0];
    // The loop stops at 2 so that the third button keeps its single identifier. For the others
    // "bind" turns from one string into a list, for example ["OptionsMenu/MusicButton",
    // "Vibration/Selection"], which leaves the button resolvable by its own identifier in Click.
    for (int i = 0; i < 2; ++i) {
      auto& button = canvas["children"][i]["components"][1];
      button["bind"] = {button["bind"], "Vibration/Selection"};
    }
    std::vector<std::unique_ptr<di::Installer>> installers;
    // The lambda captures this and binds the members themselves, so what a test later does to
    // account or hexagons reaches the objects the container knows.
    installers.push_back(std::make_unique<testing_support::LambdaInstaller>([this](di::DiContainer& c) {
      c.BindInstance(haptics, di::Interfaces<sdk::IHaptics>{}, {.bindSelf = false});
      c.BindInstance(account, di::Interfaces<::User::IUserAccountAndPreferencesController>{}, {.bindSelf = false});
      // Both subjects go under the same interface without an identifier, so a consumer has to ask
      // for the list. A single resolution would find two producers.
      for (auto& hexagon : hexagons)
        c.BindInstance(hexagon, di::Interfaces<rx::IObservable<BallCaptured>>{}, {.bindSelf = false});
      Common::Vibrations::VibrationInstaller().InstallBindings(c);
      Velmora::Scripts::Vibrations::VibrationInstaller().InstallBindings(c);
    }));
    game.scenes().LoadSceneNow({{"name", "HapticsScene"}, {"objects", {canvas}}}, "haptics scene",
                               std::move(installers));
  }
  void Click(const char* id) {
    game.Tap(game.Resolve<engine::Button>(id).ScreenCentre());
    game.StepFrames(1);
  }
  void SetSwitch(bool on) { account.vibrations.SetValue({on}); }

  testing_support::FakeHaptics haptics;
  testing_support::AccountStoreStandIn account;
  rx::Subject<BallCaptured> hexagons[2];
  testing_support::GameHarness game;  // last: its scene goes first, before what it subscribed to
};

// The test framework builds a new fixture for each test, so the recorded list starts empty and no
// scene is shared between tests.
class HapticTriggers : public ::testing::Test, protected HapticsScene {};

TEST(HapticTriggersTable, ClicksAndFreeSlotCapturesVibrateOnlyWhileTheSwitchIsOn) {
  enum class Event { MarkedClick, UnmarkedClick, FreeSlot, BonusBall, LaterBonusBall };
  struct Case {
    std::string name;
    bool on;
    Event event;
    std::vector<HapticKind> played;
  };
  // The rows with the switch off repeat events that vibrate when it is on: a marked click gives {}
  // in one row and {Selection} in the other, so the difference can only come from the switch.
  const std::vector<Case> cases{
      {"off, marked click", false, Event::MarkedClick, {}},
      {"off, free slot", false, Event::FreeSlot, {}},
      {"off, bonus ball", false, Event::BonusBall, {}},
      {"on, marked click", true, Event::MarkedClick, {HapticKind::Selection}},
      {"on, unmarked click", true, Event::UnmarkedClick, {}},
      {"on, free slot", true, Event::FreeSlot, {HapticKind::LightImpact}},
      {"on, bonus ball", true, Event::BonusBall, {}},
      {"on, later bonus ball", true, Event::LaterBonusBall, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets its own scene, so the recorded list holds nothing from the row before.
    HapticsScene scene;
    scene.Start(c.on);
    switch (c.event) {
      case Event::MarkedClick:
        scene.Click(kMusicButton);
        break;
      case Event::UnmarkedClick:
        scene.Click(kUnmarkedButton);
        break;
      case Event::FreeSlot:
        // The first number of the message separates the capture rows. With 1 a LightImpact is
        // expected, while 2 and 5 in the next two cases are expected to play nothing.
        scene.hexagons[1].OnNext({1, 3});
        break;
      case Event::BonusBall:
        scene.hexagons[1].OnNext({2, 3});
        break;
      case Event::LaterBonusBall:
        scene.hexagons[0].OnNext({5, 1});
        break;
    }
    // Comparing the whole list also catches an extra or repeated vibration, not just a lacking
    // one.
    EXPECT_EQ(scene.haptics.played, c.played);
  }
}

TEST_F(HapticTriggers, EveryMarkedButtonAndEveryHexagonCounts) {
  Start(true);
  Click(kMusicButton);
  Click(kResumeButton);
  EXPECT_EQ(haptics.played, (std::vector<HapticKind>{HapticKind::Selection, HapticKind::Selection}));
  // Emptied so that the comparison below covers the two captures alone.
  haptics.played.clear();
  hexagons[0].OnNext({1, 1});
  hexagons[1].OnNext({1, 5});
  EXPECT_EQ(haptics.played, (std::vector<HapticKind>{HapticKind::LightImpact, HapticKind::LightImpact}));
}

// One scene runs through all three switch positions without being loaded again, so a layer that
// kept the value seen at the start would fail the first expectation.
TEST_F(HapticTriggers, TheSwitchIsReadAtEachEvent) {
  Start(false);
  SetSwitch(true);
  Click(kMusicButton);
  hexagons[0].OnNext({1, 2});
  EXPECT_EQ(haptics.played, (std::vector<HapticKind>{HapticKind::Selection, HapticKind::LightImpact}))
      << "switched on after the start: the next events vibrate";
  SetSwitch(false);
  Click(kResumeButton);
  hexagons[0].OnNext({1, 2});
  // The click and the capture made while the switch is off leave the count at 2, and the last
  // click brings it to 3.
  EXPECT_EQ(haptics.played.size(), 2u) << "switched off again: nothing more";
  SetSwitch(true);
  Click(kResumeButton);
  EXPECT_EQ(haptics.played.back(), HapticKind::Selection);
  EXPECT_EQ(haptics.played.size(), 3u);
}

}  // namespace
