/*
 * Checks how local notification requests turn into device calls and which game events clear shown
 * notifications or ask for permission. The fixture binds a recording device and the notifications
 * installer into a game harness; after Start, tests call the service or drive focus, menu and
 * loading events, then compare the device's recorded requests and call list. Time spans are tested
 * without a scene. The permission test wires its own harness with a service that always wants to
 * ask, so that the asking controller has something to do.
 */
#include "core/injection/ContainerExtensions.hpp"
#include "player_data/notifications/Contracts/ILocalNotificationsService.hpp"
#include "player_data/notifications/Entities/LocalNotification.hpp"
#include "player_data/notifications/Installers/NotificationsInstaller.hpp"
#include "support/GameHarness.hpp"
#include "support/NotificationsStandIns.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using Common::Notifications::Color32;
using Common::Notifications::FromMilliseconds;
using Common::Notifications::FromMinutes;
using Common::Notifications::ILocalNotificationsService;
using Common::Notifications::LocalNotification;
using Common::Notifications::NotificationAction;
using Common::Notifications::NotificationImportance;
using Common::Notifications::NotificationsInstaller;
using Common::Notifications::TimeSpan;
using Common::Notifications::ToWholeMilliseconds;
using Transitions::MenuType;
using Transitions::TransitionState;

// The ends of the tick range, used to show that out-of-range spans stop at the limit instead of
// wrapping.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// The notification features in a scene of their own, over the stand-ins.
class LocalNotifications : public ::testing::Test {
 protected:
  // The flag decides whether the small icon is configured; the derived fixture below passes false
  // to test a send without it.
  explicit LocalNotifications(bool withSmallIcon = true) : stand(withSmallIcon) {}

  // Has to run before Service(), which resolves from the container that is filled here.
  void Start() {
    game.RunInstallers(std::vector<testing_support::GameHarness::Install>{
        [this](di::DiContainer& c) { stand.Bind(c); },
        [](di::DiContainer& c) { NotificationsInstaller().InstallBindings(c); }});
  }
  ILocalNotificationsService& Service() { return game.Resolve<ILocalNotificationsService>(); }
  // Returns a reference, so a test can also empty the list to leave out what was recorded earlier.
  std::vector<std::string>& Calls() { return stand.device.calls; }

  testing_support::GameHarness game;
  testing_support::NotificationsStandIns stand;
};

TEST_F(LocalNotifications, TheShortFormIsSentWithTheReminderLookAndTheConfiguredSmallIcon) {
  Start();
  // Only id, delay, title and message are given. The colour, vibration, channel and the rest come
  // from the short form's defaults, which the text below spells out.
  const LocalNotification reminder(4, FromMinutes(720), "Come back", "The board misses you");
  EXPECT_EQ(reminder.ToString(),
            "Id: 4, Delay: 12:00:00, Title: Come back, Message: The board misses you, BgColor: RGBA(255, 0, 255, 255), "
            "Sound: False, Vibrate: True, Lights: False, BigIcon: , SoundName: , Channel: default, "
            "NotificationActions: NotificationAction[0]");
  EXPECT_EQ(Service().SendNotification(reminder), 4);

  ASSERT_EQ(stand.device.scheduled.size(), 1u);
  const sdk::NotificationRequest& sent = stand.device.scheduled[0];
  EXPECT_EQ(sent.id, 4);
  // 720 minutes times 60,000 is 43,200,000 ms, the 12:00:00 in the text above.
  EXPECT_EQ(sent.delayMilliseconds, 720 * 60'000);
  EXPECT_EQ(sent.delayMilliseconds, 43'200'000);
  EXPECT_EQ(sent.title, "Come back");
  EXPECT_EQ(sent.text, "The board misses you");
  EXPECT_FALSE(sent.sound);
  EXPECT_TRUE(sent.vibrate);
  EXPECT_FALSE(sent.lights);
  // An absent big icon reaches the device as an empty string.
  EXPECT_EQ(sent.bigIcon, "");
  EXPECT_EQ(sent.soundName, "");
  EXPECT_EQ(sent.channel, "default");
  // Red is shifted by 65536, green by 256, and blue is added: (255, 0, 255) gives 16,711,935.
  // Alpha is dropped.
  EXPECT_EQ(sent.colorRgb, 255u * 65536u + 255u);
  EXPECT_EQ(sent.smallIcon, testing_support::NotificationsStandIns::kSmallIcon);
  // A repeat of 0 is what a one-time notification carries.
  EXPECT_EQ(sent.repeatMilliseconds, 0);
}

TEST_F(LocalNotifications, EveryFormCarriesItsFieldsAndTheRepeatingFormsTheirTimeout) {
  Start();
  // Giving a target object without a handler fills in "OnNotificationAction"; with an empty
  // target, as in the last check of this group, the handler stays empty too.
  const std::vector<NotificationAction> actions{NotificationAction("open", "Open", std::string("Game"))};
  EXPECT_EQ(actions[0].TargetObject, "Game");
  EXPECT_EQ(actions[0].HandlerMethod, "OnNotificationAction");
  EXPECT_EQ(NotificationAction("open", "Open", std::string()).HandlerMethod, "");

  // The alpha of 0 must not affect the colour sent: (1, 2, 3) still packs to 0x010203.
  const LocalNotification full(1, FromMilliseconds(1500), "T", "M", Color32{1, 2, 3, 0}, true, false, true,
                               std::string("big"), "ding", "news", actions);
  Service().SendNotification(full);
  // This form takes plain milliseconds, so 90 arrives as 90. The missing icon becomes an empty
  // string.
  Service().SendNotification2(2, 90, "T2", "M2", Color32{0, 0, 255, 9}, false, true, false, std::nullopt, "", "x", {});
  // Both spans are converted: 1 minute to 60,000 ms and 60 minutes to 3,600,000 ms. The id is
  // handed back.
  EXPECT_EQ(Service().SendRepeatingNotification(3, FromMinutes(1), FromMinutes(60), "T3", "M3", Color32{}, false, true,
                                                false, std::nullopt, "", "default", {}),
            3);
  // The int64_t arguments select the millisecond overload, so 10 and 20 pass through without
  // scaling.
  Service().SendRepeatingNotification(5, int64_t{10}, int64_t{20}, "T5", "M5", Color32{}, false, true, false,
                                      std::nullopt, "", "default", actions);

  struct Expected {
    int32_t id;
    int64_t delay;
    int64_t repeat;
    uint32_t color;
    bool sound;
    bool vibrate;
    bool lights;
    std::string bigIcon;
    std::string soundName;
    std::string channel;
  };
  // Listed in the order of the sends above, because the loop pairs the entries by position. Only
  // the two repeating forms have a repeat other than 0.
  const std::vector<Expected> expected{
      {1, 1500, 0, 0x010203, true, false, true, "big", "ding", "news"},
      {2, 90, 0, 0x0000FF, false, true, false, "", "", "x"},
      {3, 60'000, 3'600'000, 0, false, true, false, "", "", "default"},
      {5, 10, 20, 0, false, true, false, "", "", "default"},
  };
  // Stops the test on a mismatch, since the loop indexes both lists.
  ASSERT_EQ(stand.device.scheduled.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto& sent = stand.device.scheduled[i];
    const auto& e = expected[i];
    SCOPED_TRACE(e.id);
    EXPECT_EQ(sent.id, e.id);
    EXPECT_EQ(sent.delayMilliseconds, e.delay);
    EXPECT_EQ(sent.repeatMilliseconds, e.repeat);
    EXPECT_EQ(sent.colorRgb, e.color);
    EXPECT_EQ(sent.sound, e.sound);
    EXPECT_EQ(sent.vibrate, e.vibrate);
    EXPECT_EQ(sent.lights, e.lights);
    EXPECT_EQ(sent.bigIcon, e.bigIcon);
    EXPECT_EQ(sent.soundName, e.soundName);
    EXPECT_EQ(sent.channel, e.channel);
    EXPECT_EQ(sent.smallIcon, testing_support::NotificationsStandIns::kSmallIcon);
  }
}

TEST(NotificationTimeSpan, SpansBecomeWholeMillisecondsWithoutOverflow) {
  struct Case {
    TimeSpan span;
    int64_t milliseconds;
    // Days and the seven-digit fraction appear only when they are not zero: 14,400 minutes reads
    // "10.00:00:00", and 720 minutes has neither part.
    std::string text;
  };
  // A tick is 100 ns, so 10,000 make a millisecond. The largest int32 count of minutes still fits
  // and is converted exactly, while kMax minutes or milliseconds saturate at kMax ticks, which is
  // kMax / 10,000 ms. The kMin case matters for the text as well: its magnitude is one more than
  // int64 can hold, so it cannot simply be negated.
  const std::vector<Case> cases{
      {FromMinutes(720), 43'200'000, "12:00:00"},
      {FromMinutes(14'400), 864'000'000, "10.00:00:00"},
      {FromMinutes(0), 0, "00:00:00"},
      {FromMinutes(-5), -300'000, "-00:05:00"},
      {TimeSpan(15'000), 1, "00:00:00.0015000"},     // 1.5 ms: the fraction is dropped
      {TimeSpan(-15'000), -1, "-00:00:00.0015000"},  // towards zero
      {TimeSpan(9'999), 0, "00:00:00.0009999"},
      {FromMinutes(std::numeric_limits<int32_t>::max()), int64_t{std::numeric_limits<int32_t>::max()} * 60'000,
       "1491308.02:07:00"},
      {FromMinutes(kMax), kMax / 10'000, "10675199.02:48:05.4775807"},
      {FromMinutes(kMin), kMin / 10'000, "-10675199.02:48:05.4775808"},
      {FromMilliseconds(kMax), kMax / 10'000, "10675199.02:48:05.4775807"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ToWholeMilliseconds(c.span), c.milliseconds);
    EXPECT_EQ(Common::Notifications::TimeSpanText(c.span), c.text);
  }
}

TEST_F(LocalNotifications, CancelClearAndChannelEachMakeOneDeviceCall) {
  Start();
  // Drops whatever was recorded during Start, so the lists below hold only the calls made here.
  Calls().clear();
  Service().CancelNotification(3);
  EXPECT_EQ(Calls(), std::vector<std::string>{"cancel 3"}) << "whether or not 3 is pending";
  Service().ClearNotifications();
  // This call and the next two leave no trace on the device: the list checked below goes from
  // "clear shown" straight to the channel.
  Service().AskForNotification();
  Service().CleariOSBadge();
  EXPECT_FALSE(Service().MustAskNotification());
  // On the way to the device the light colour loses its alpha, so (0, 255, 0, 128) becomes
  // 0x00FF00, and High becomes importance 4. The vibration pattern is passed on even though
  // vibration is off.
  Service().CreateChannel("default", "Reminders", "Come back to the board", Color32{0, 255, 0, 128}, true, "ding",
                          NotificationImportance::High, false, {0, 100, 50, 100});
  EXPECT_EQ(Calls(), (std::vector<std::string>{"cancel 3", "clear shown", "channel default"}));
  ASSERT_EQ(stand.device.channels.size(), 1u);
  const sdk::NotificationChannel& channel = stand.device.channels[0];
  EXPECT_EQ(channel.name, "Reminders");
  EXPECT_EQ(channel.description, "Come back to the board");
  EXPECT_EQ(channel.lightColorRgb, 0x00FF00u);
  EXPECT_TRUE(channel.lights);
  EXPECT_EQ(channel.soundName, "ding");
  EXPECT_EQ(channel.importance, 4);
  EXPECT_FALSE(channel.vibrate);
  EXPECT_EQ(channel.vibrationPattern, (std::vector<int64_t>{0, 100, 50, 100}));
}

TEST_F(LocalNotifications, ShownNotificationsAreClearedOnEveryFocusRegainAndAtLoadingCompletion) {
  Start();
  // Frames alone, with no change of focus, must not clear anything.
  game.StepFrames(2);
  EXPECT_TRUE(Calls().empty());
  game.SetFocus(false);
  game.StepFrames(1);
  EXPECT_TRUE(Calls().empty()) << "losing the focus clears nothing";
  game.SetFocus(true);
  game.StepFrames(1);
  EXPECT_EQ(Calls(), std::vector<std::string>{"clear shown"}) << "before loading has completed too";
  // Loading completion clears by itself, with no focus change, which adds the second entry.
  stand.loadingCompleted.subject.OnNext({});
  EXPECT_EQ(Calls(), (std::vector<std::string>{"clear shown", "clear shown"}));
  // Focus is still watched after loading has completed: this loss and regain add exactly one more
  // clear.
  game.SetFocus(false);
  game.StepFrames(1);
  game.SetFocus(true);
  game.StepFrames(1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"clear shown", "clear shown", "clear shown"}));
}

TEST_F(LocalNotifications, NoPermissionIsAskedForAndNothingIsCalledOnTheMenuOrFocus) {
  Start();
  // Moving to the splash menu adds no call; the single "clear shown" comes from the focus regain
  // that follows.
  stand.menu.MoveTo(MenuType::SplashMenu);
  game.SetFocus(false);
  game.StepFrames(1);
  game.SetFocus(true);
  game.StepFrames(1);
  EXPECT_EQ(Calls(), std::vector<std::string>{"clear shown"});
}

// Same scene, but with no small icon configured.
class LocalNotificationsWithoutIcon : public LocalNotifications {
 protected:
  LocalNotificationsWithoutIcon() : LocalNotifications(false) {}
};

TEST_F(LocalNotificationsWithoutIcon, ASendWithoutTheIconKeyRaisesToTheCallerAndSchedulesNothing) {
  Start();
  // The exception must get through to the caller before the device has recorded a scheduled or
  // pending notification. Its type is left open.
  EXPECT_ANY_THROW(Service().SendNotification(LocalNotification(1, FromMinutes(1), "T", "M")));
  EXPECT_TRUE(stand.device.scheduled.empty());
  EXPECT_TRUE(stand.device.pending.empty());
}

TEST_F(LocalNotifications, AFailingClearIsLoggedAndNeitherStopsLoadingNorTheFocusPublication) {
  Start();
  // Set after Start, so the scene is already running when clearing begins to fail.
  stand.device.failClearShown = true;
  int laterObserver = 0;
  // Both observers subscribe after Start. An exception escaping from the clearing would show up as
  // a missing count here.
  rx::Subscription later = game.runtime().application().OnApplicationFocus().Subscribe([&](bool) { ++laterObserver; });
  int loadingObserver = 0;
  rx::Subscription loading =
      rx::Observable<rx::Unit>(stand.loadingCompleted).Subscribe([&](rx::Unit) { ++loadingObserver; });
  EXPECT_NO_THROW(stand.loadingCompleted.subject.OnNext({}));
  game.SetFocus(false);
  game.StepFrames(1);
  game.SetFocus(true);
  game.StepFrames(1);
  // The observers write to locals of this test, so they are detached while those still exist.
  later.Dispose();
  loading.Dispose();
  EXPECT_EQ(loadingObserver, 1);
  // Counts the loss and the regain: the failure during the regain must not keep the event from
  // other observers.
  EXPECT_EQ(laterObserver, 2);
  // One error comes from loading completion and one from the focus regain. The focus loss clears
  // nothing and so logs nothing.
  EXPECT_EQ(game.log().Texts(logging::Level::Error),
            (std::vector<std::string>{"Clearing the shown notifications failed: tray unavailable",
                                      "Clearing the shown notifications failed: tray unavailable"}));
}

// A device that needs the permission: records each ask.
struct AskingDevice final : ILocalNotificationsService {
  // The send methods schedule nothing and return the id they were given.
  int32_t SendNotification(const LocalNotification& n) override { return n.Id; }
  int32_t SendNotification(int32_t id, TimeSpan, const std::string&, const std::string&, Color32, bool, bool, bool,
                           const std::optional<std::string>&, const std::string&, const std::string&,
                           const std::vector<NotificationAction>&) override {
    return id;
  }
  int32_t SendNotification2(int32_t id, int64_t, const std::string&, const std::string&, Color32, bool, bool, bool,
                            const std::optional<std::string>&, const std::string&, const std::string&,
                            const std::vector<NotificationAction>&) override {
    return id;
  }
  int32_t SendRepeatingNotification(int32_t id, TimeSpan, TimeSpan, const std::string&, const std::string&, Color32,
                                    bool, bool, bool, const std::optional<std::string>&, const std::string&,
                                    const std::string&, const std::vector<NotificationAction>&) override {
    return id;
  }
  int32_t SendRepeatingNotification(int32_t id, int64_t, int64_t, const std::string&, const std::string&, Color32, bool,
                                    bool, bool, const std::optional<std::string>&, const std::string&,
                                    const std::string&, const std::vector<NotificationAction>&) override {
    return id;
  }
  void AskForNotification() override { ++asks; }
  void CancelNotification(int32_t) override {}
  void ClearNotifications() override {}
  void CleariOSBadge() override {}
  // Answers true even after an ask, so a count that stays still in the test is due to the
  // controller's own rules, not to this answer.
  bool MustAskNotification() override { return true; }
  void CreateChannel(const std::string&, const std::string&, const std::string&, Color32, bool, const std::string&,
                     NotificationImportance, bool, const std::vector<int64_t>&) override {}
  int asks = 0;
};

TEST(AskForNotifications, AskedOnceTheSplashMenuIsShownAndAtEachFocusRegainPastLoading) {
  testing_support::GameHarness game;
  testing_support::NotificationsStandIns stand;
  AskingDevice device;
  game.RunInstallers(std::vector<testing_support::GameHarness::Install>{[&](di::DiContainer& c) {
    stand.Bind(c);
    // Bound under the interface only, which is how the controller asks for it. The notifications
    // installer is not run here, so this is the service in the scene.
    c.BindInstance(device, di::Interfaces<ILocalNotificationsService>{}, {.bindSelf = false});
    Common::Injection::ContainerExtensions::BindController<
        Common::Notifications::AskForNotificationsIfNeededController>(c);
  }});
  // A full loss and regain with a frame after each change. An ask on the loss as well would raise
  // the count by two.
  auto regainFocus = [&] {
    game.SetFocus(false);
    game.StepFrames(1);
    game.SetFocus(true);
    game.StepFrames(1);
  };
  regainFocus();
  EXPECT_EQ(device.asks, 0) << "not during the loading menu";
  // The same pair of menus is set twice, and only the state differs: Opening must not ask, Done
  // must.
  stand.menu.Set(MenuType::LoadingMenu, MenuType::SplashMenu, TransitionState::Opening);
  EXPECT_EQ(device.asks, 0) << "the splash menu is not shown yet";
  stand.menu.Set(MenuType::LoadingMenu, MenuType::SplashMenu, TransitionState::Done);
  EXPECT_EQ(device.asks, 1);
  // Leaves the splash menu and shows it again, to prove that a second showing does not ask.
  stand.menu.MoveTo(MenuType::InGameMenu);
  stand.menu.MoveTo(MenuType::SplashMenu);
  EXPECT_EQ(device.asks, 1) << "only the first showing asks";
  // The same step that asked nothing during loading now adds one ask, making two in all: one for
  // the splash menu and one for this regain.
  regainFocus();
  EXPECT_EQ(device.asks, 2);
}

}  // namespace
