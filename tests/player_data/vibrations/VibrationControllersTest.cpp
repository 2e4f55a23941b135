#include "player_data/vibrations/Installers/VibrationInstaller.hpp"
#include "support/FakeHaptics.hpp"
#include "support/GameHarness.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sdk::HapticKind;
using testing_support::FakeHaptics;
using testing_support::GameHarness;

// A trigger the test fires by hand.
template <typename Contract>
struct TriggerStandIn final : Contract {
  rx::Subject<rx::Unit> subject;
  rx::Subscription Subscribe(rx::ObserverPtr<rx::Unit> observer) override {
    return subject.Subscribe(std::move(observer));
  }
};

class VibrationControllers : public ::testing::Test {
 protected:
  void Start() {
    game.RunInstallers(std::vector<GameHarness::Install>{[this](di::DiContainer& c) {
      c.BindInstance(haptics, di::Interfaces<sdk::IHaptics>{}, {.bindSelf = false});
      Bind(c, medium);
      Bind(c, heavy);
      Bind(c, light);
      Bind(c, selection);
      Bind(c, success);
      Bind(c, warning);
      Common::Vibrations::VibrationInstaller().InstallBindings(c);
    }});
  }
  template <typename Contract>
  static void Bind(di::DiContainer& c, TriggerStandIn<Contract>& trigger) {
    c.BindInstance(trigger, di::Interfaces<Contract>{}, {.bindSelf = false});
  }

  FakeHaptics haptics;
  TriggerStandIn<Common::Vibrations::ISimpleMediumVibrationStream> medium;
  TriggerStandIn<Common::Vibrations::ISimpleHeavyVibrationStream> heavy;
  TriggerStandIn<Common::Vibrations::ISimpleLightVibrationStream> light;
  TriggerStandIn<Common::Vibrations::IHapticSelectionVibrationStream> selection;
  TriggerStandIn<Common::Vibrations::IHapticSuccessVibrationStream> success;
  TriggerStandIn<Common::Vibrations::IHapticWarningVibrationStream> warning;
  GameHarness game;  // last: its container goes first, before what it subscribed to
};

TEST_F(VibrationControllers, EachTriggerValuePlaysOnePulseOfItsOwnKind) {
  Start();
  EXPECT_TRUE(haptics.played.empty()) << "nothing plays before a trigger fires";
  struct Case {
    rx::Subject<rx::Unit>& trigger;
    HapticKind kind;
  };
  const std::vector<Case> cases{{selection.subject, HapticKind::Selection}, {success.subject, HapticKind::Success},
                                {warning.subject, HapticKind::Warning},     {light.subject, HapticKind::LightImpact},
                                {medium.subject, HapticKind::MediumImpact}, {heavy.subject, HapticKind::HeavyImpact}};
  // Two values per trigger tell apart a subscription that stops after its first value and one that
  // plays twice per value: only {kind, kind} passes. Clearing first keeps the previous case's
  // pulses out of the comparison.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(sdk::HapticKindName(c.kind)));
    haptics.played.clear();
    c.trigger.OnNext(rx::Unit{});
    c.trigger.OnNext(rx::Unit{});
    EXPECT_EQ(haptics.played, (std::vector<HapticKind>{c.kind, c.kind}));
  }
}

TEST_F(VibrationControllers, NothingPlaysOnceTheContainerIsDisposed) {
  Start();
  // Only the container's hooks are disposed; the subjects are fixture members and still accept
  // values, so silence here means that the subscriptions behind them have ended.
  game.container().DisposeHooks();
  selection.subject.OnNext(rx::Unit{});
  light.subject.OnNext(rx::Unit{});
  EXPECT_TRUE(haptics.played.empty());
}

}  // namespace
