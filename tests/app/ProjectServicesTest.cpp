// The project-wide container, which every scene's container falls back to: the test device
// offers the scenes every service the program offers, bound by the same function.

#include "app/GameSetup.hpp"
#include "core/utils/LocalClock.hpp"
#include "platform/engine/Random.hpp"
#include "platform/sdk/ads/IAdMediation.hpp"
#include "platform/sdk/device/IHaptics.hpp"
#include "platform/sdk/device/IShare.hpp"
#include "platform/sdk/device/IUrlOpener.hpp"
#include "platform/sdk/device/ServiceCallRecorder.hpp"
#include "platform/sdk/notifications/DesktopNotifications.hpp"
#include "platform/sdk/notifications/INotifications.hpp"
#include "platform/sdk/remote_config/IRemoteConfig.hpp"
#include "platform/sdk/social/ISocial.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/ISettingsStore.hpp"
#include "support/PlayerDevice.hpp"
#include "support/ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <string>
#include <vector>

namespace {

// The services the project container gives, by name.
std::vector<std::string> Offered(di::DiContainer& project) {
  // A service that does not resolve just leaves its name out, so a failed comparison shows which
  // one is missing. The names are pushed in a fixed order and the test compares whole vectors, so
  // a new service needs its name at the same position here and in the expected list.
  std::vector<std::string> offered;
  if (project.TryResolve<storage::ISettingsStore>()) offered.push_back("settings");
  if (project.TryResolve<Common::Date::ILocalClock>()) offered.push_back("local clock");
  if (project.TryResolve<engine::Random>()) offered.push_back("random numbers");
  if (project.TryResolve<storage::DataFolder>()) offered.push_back("data folder");
  if (project.TryResolve<sdk::IRemoteConfig>()) offered.push_back("remote configuration");
  if (project.TryResolve<sdk::ISocial>()) offered.push_back("game services");
  if (project.TryResolve<sdk::IAdMediation>()) offered.push_back("ads");
  if (project.TryResolve<sdk::IUrlOpener>()) offered.push_back("addresses");
  if (project.TryResolve<sdk::IHaptics>()) offered.push_back("haptics");
  if (project.TryResolve<sdk::IShare>()) offered.push_back("share");
  if (project.TryResolve<sdk::INotifications>()) offered.push_back("notifications");
  return offered;
}

// The same expected list is held against two containers, the one GameSetup builds and the one the
// test device carries. A service bound in only one of them makes one of the two comparisons fail.
TEST(ProjectServices, TheTestDeviceOffersEveryServiceTheProgramOffers) {
  const std::vector<std::string> all = {
      "settings", "local clock", "random numbers", "data folder", "remote configuration", "game services",
      "ads",      "addresses",   "haptics",        "share",       "notifications"};
  // Locals are destroyed in reverse order, so the program goes first, then the data folder object,
  // and the scratch folder last.
  testing_support::ScratchFolder folder;
  storage::DataFolder dataFolder(folder.Path());
  app::AppOptions options;
  options.headless = true;
  app::GameSetup program(options, dataFolder);
  EXPECT_EQ(Offered(program.projectContainer()), all);

  testing_support::PlayerDevice device;
  // The harness gets a pointer to the device's container, so the device is declared first and
  // outlives the game.
  testing_support::GameHarness game({.projectContainer = &device.project});
  device.Attach(game);
  EXPECT_EQ(Offered(device.project), all);
  // Comparing addresses proves more than the list of names does: the container hands out the
  // device's own members, so a test that inspects the device looks at the very objects the game
  // code resolved.
  EXPECT_EQ(&device.project.Resolve<storage::DataFolder>(), &device.dataFolder);
  EXPECT_EQ(&device.project.Resolve<sdk::ISocial>(), &device.social);
  EXPECT_EQ(&device.project.Resolve<sdk::IHaptics>(), &device.haptics);
  EXPECT_EQ(&device.project.Resolve<sdk::IShare>(), &device.share);
  EXPECT_EQ(&device.project.Resolve<sdk::INotifications>(), &device.notifications);
}

TEST(ProjectServices, TheProgramsHapticsShareAndNotificationsWriteToTheDataFolder) {
  testing_support::ScratchFolder folder;
  storage::DataFolder dataFolder(folder.Path());
  app::AppOptions options;
  options.headless = true;
  {
    // The inner scope destroys the program before anything is read back, so the checks below see
    // only what outlasts it on disk.
    app::GameSetup program(options, dataFolder);
    di::DiContainer& project = program.projectContainer();
    project.Resolve<sdk::IHaptics>().Play(sdk::HapticKind::Selection);
    project.Resolve<sdk::IShare>().Share("Velmora", "Play with me");
    sdk::NotificationRequest reminder;
    reminder.id = 2;
    reminder.title = "Come back";
    reminder.delayMilliseconds = 60'000;
    project.Resolve<sdk::INotifications>().Schedule(reminder);
  }
  // The record is searched as plain text, which keeps the test independent of its exact layout. If
  // the file cannot be opened the text stays empty and both searches fail, with that text printed
  // in the message.
  std::ifstream calls(folder.Path() / sdk::ServiceCallRecorder::kFileName);
  std::stringstream recorded;
  recorded << calls.rdbuf();
  EXPECT_NE(recorded.str().find("\"haptics\""), std::string::npos) << recorded.str();
  EXPECT_NE(recorded.str().find("Play with me"), std::string::npos) << recorded.str();
  // What the run left scheduled is there for the next one.
  sdk::DesktopNotifications next(folder.Path());
  // Ends the test here when the list is empty, because the next lines index its first element.
  ASSERT_EQ(next.Notifications().size(), 1u);
  EXPECT_EQ(next.Notifications()[0].request.title, "Come back");
  // The difference of the two times is checked, not the times themselves, so the result does not
  // depend on the clock: a reminder scheduled at 1,000 has to be due at 61,000.
  EXPECT_EQ(next.Notifications()[0].dueAtMs - next.Notifications()[0].scheduledAtMs, 60'000);
}

TEST(ProjectServices, TheProgramsAdServiceFollowsItsOptionsAndOpenedAddressesAreRecorded) {
  testing_support::ScratchFolder folder;
  storage::DataFolder dataFolder(folder.Path());
  app::AppOptions options;
  options.headless = true;
  // No load is to be filled and each answer takes a quarter of a second. Both values are set
  // before GameSetup is constructed, since it is handed the options there.
  options.adFill = 0.0;
  options.adLatency = 0.25;
  app::GameSetup program(options, dataFolder);
  di::DiContainer& project = program.projectContainer();
  // The pointer is checked first, so that the address comparison after it cannot pass or fail on a
  // null service.
  ASSERT_NE(program.adMediation(), nullptr);
  EXPECT_EQ(&project.Resolve<sdk::IAdMediation>(), program.adMediation());

  // A load ends after the latency, unfilled.
  sdk::IAdMediation& ads = project.Resolve<sdk::IAdMediation>();
  ads.SetAppKey(sdk::AdPlatform::Android, "key");
  std::vector<double> answeredAt;
  // Subscribed before the fetch, so an early answer cannot be missed. The handler keeps the
  // runtime's time of each error and ignores the message; it captures the list and the program by
  // reference, so both have to outlive the subscription.
  rx::Subscription errors = ads.On(sdk::AdEvent::RewardedFetchError).Subscribe([&](const std::string&) {
    answeredAt.push_back(program.runtime().time().RealTime());
  });
  ads.FetchRewarded();
  // Steps the runtime until the first answer arrives, but at most 120 times, so a load that never
  // answers fails the size check below instead of hanging the test.
  for (int i = 0; i < 120 && answeredAt.empty(); ++i) program.runtime().Step();
  errors.Dispose();
  ASSERT_EQ(answeredAt.size(), 1u);
  // The answer may not come before the latency of 0.25 and has 0.1 of slack for the length of a
  // step. These are absolute times, not measured from the fetch, so stepping the runtime before
  // FetchRewarded would push the answer out of the range.
  EXPECT_GE(answeredAt.front(), 0.25);
  EXPECT_LT(answeredAt.front(), 0.35);

  // The program is still alive when the file is read below, so the address has to be on disk once
  // OpenUrl returns, not just after shutdown.
  project.Resolve<sdk::IUrlOpener>().OpenUrl("https://example.org/velmora");
  std::ifstream in(folder.Path() / sdk::ServiceCallRecorder::kFileName);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("https://example.org/velmora"), std::string::npos) << text.str();
}

}  // namespace
