// Internet availability: the per-frame flag of the common services, and the direct reads.

#include "core/installers/CommonInstaller.hpp"
#include "core/io/Contracts/IIoService.hpp"
#include "core/web/Contracts/IInternetAvailableController.hpp"
#include "core/web/Contracts/IObservableWebService.hpp"
#include "core/web/Controllers/InternetAvailableController.hpp"
#include "core/web/Helpers/InternetReachableHelper.hpp"
#include "support/GameHarness.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

using Common::Web::IInternetAvailableController;
using Common::Web::InternetAvailableController;
using Common::Web::InternetReachableHelper;
using testing_support::GameHarness;

// Runs the common installer through the harness, which puts its bindings into the container that
// the tests resolve from.
void InstallCommonServices(GameHarness& game) {
  std::vector<std::unique_ptr<di::Installer>> installers;
  installers.push_back(std::make_unique<Common::Installers::CommonInstaller>());
  game.RunInstallers(std::move(installers));
}

TEST(InternetAvailableController, IsFalseUntilTheFirstFrameThenPublishesEachChangeOnce) {
  GameHarness game;
  engine::Application& application = game.runtime().application();
  application.SetInternetReachableOverride(true);
  InstallCommonServices(game);

  auto& controller = game.Resolve<IInternetAvailableController>();
  // The interface and the concrete class must resolve to one object. The cast converts the
  // concrete pointer to the interface's address, so that the two can be compared.
  EXPECT_EQ(&controller, static_cast<IInternetAvailableController*>(&game.Resolve<InternetAvailableController>()));
  std::vector<bool> seen;
  // Subscribing delivers the current value at once, which accounts for the leading false in the
  // expected list.
  rx::Subscription subscription = controller.InternetAvailable().Subscribe([&](bool up) { seen.push_back(up); });
  EXPECT_FALSE(controller.InternetAvailable().Value());  // the device is reachable, but no frame has passed

  // The device's state before each frame: lost for two frames, then back.
  const std::optional<bool> device[] = {true, true, false, false, true, std::nullopt};
  // The probe decides only when no override is set, as in the last state, std::nullopt. It returns
  // true, matching value_or(true) below.
  application.SetReachabilityProbe([] { return true; });
  for (const std::optional<bool>& state : device) {
    application.SetInternetReachableOverride(state);
    game.StepFrames(1);
    EXPECT_EQ(controller.InternetAvailable().Value(), state.value_or(true));
  }
  // The false comes from subscribing, then true at frame one, false at frame three and true at
  // frame five. Frames two, four and six repeat the value before them and publish nothing.
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true}));
  subscription.Dispose();
}

TEST(CommonInstaller, BindsTheFileAndWebServices) {
  GameHarness game;
  InstallCommonServices(game);
  EXPECT_NE(game.container().TryResolve<Common::IO::IIoService>(), nullptr);
  EXPECT_NE(game.container().TryResolve<Common::Web::IObservableWebService>(), nullptr);
}

TEST(InternetReachableHelper, ReadsTheDeviceAtTheMomentOfTheCall) {
  engine::Runtime runtime;
  struct Case {
    std::optional<bool> override;
    bool probe;
    bool connected;
    bool wifi;
  };
  // Without an override the probe decides, as in the first two rows. In the last two the override
  // contradicts the probe and wins.
  const Case cases[] = {
      {std::nullopt, true, true, true},
      {std::nullopt, false, false, false},
      {false, true, false, false},
      {true, false, true, true},
  };
  for (const Case& c : cases) {
    runtime.application().SetReachabilityProbe([&] { return c.probe; }, std::chrono::nanoseconds(0));
    runtime.application().SetInternetReachableOverride(c.override);
    // The helper is given no runtime, yet its answer must follow what was just set on this one,
    // with no frame stepped between.
    EXPECT_EQ(InternetReachableHelper::IsInternetConnected(), c.connected);
    EXPECT_EQ(InternetReachableHelper::IsWifiConnected(), c.wifi);
  }
}

}  // namespace
