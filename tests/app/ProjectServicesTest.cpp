// The project-wide container, which every scene's container falls back to: the test device
// offers the scenes every service the program offers, bound by the same function.

#include "app/GameSetup.hpp"
#include "core/utils/LocalClock.hpp"
#include "platform/engine/Random.hpp"
#include "platform/sdk/remote_config/IRemoteConfig.hpp"
#include "platform/sdk/social/ISocial.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/ISettingsStore.hpp"
#include "support/PlayerDevice.hpp"
#include "support/ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The services the project container gives, by name.
std::vector<std::string> Offered(di::DiContainer& project) {
  std::vector<std::string> offered;
  if (project.TryResolve<storage::ISettingsStore>()) offered.push_back("settings");
  if (project.TryResolve<Common::Date::ILocalClock>()) offered.push_back("local clock");
  if (project.TryResolve<engine::Random>()) offered.push_back("random numbers");
  if (project.TryResolve<storage::DataFolder>()) offered.push_back("data folder");
  if (project.TryResolve<sdk::IRemoteConfig>()) offered.push_back("remote configuration");
  if (project.TryResolve<sdk::ISocial>()) offered.push_back("game services");
  return offered;
}

TEST(ProjectServices, TheTestDeviceOffersEveryServiceTheProgramOffers) {
  const std::vector<std::string> all = {"settings",    "local clock",          "random numbers",
                                        "data folder", "remote configuration", "game services"};
  testing_support::ScratchFolder folder;
  storage::DataFolder dataFolder(folder.Path());
  app::AppOptions options;
  options.headless = true;
  app::GameSetup program(options, dataFolder);
  EXPECT_EQ(Offered(program.projectContainer()), all);

  testing_support::PlayerDevice device;
  testing_support::GameHarness game({.projectContainer = &device.project});
  device.Attach(game);
  EXPECT_EQ(Offered(device.project), all);
  EXPECT_EQ(&device.project.Resolve<storage::DataFolder>(), &device.dataFolder);
  EXPECT_EQ(&device.project.Resolve<sdk::ISocial>(), &device.social);
}

}  // namespace
