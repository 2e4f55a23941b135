#include "core/localization/Services/LocalizationManager.hpp"
#include "gameplay/reminder_notifications/Installers/ReminderNotificationInstaller.hpp"
#include "platform/engine/Random.hpp"
#include "player_data/notifications/Installers/NotificationsInstaller.hpp"
#include "screen_flow/transitions/Signals/WantToQuitApplicationSignal.hpp"
#include "support/ConsentScene.hpp"
#include "support/GameHarness.hpp"
#include "support/NotificationsStandIns.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Transitions::MenuType;
using Transitions::TransitionState;

constexpr int64_t kMinute = 60'000;
// The in-code defaults of the six delays, in minutes: 12 hours, 1, 2, 3, 7 and 10 days.
const std::vector<int64_t> kDefaultMinutes{720, 1440, 2880, 4320, 10080, 14400};

// The reminders with the real notification service over the recording device; the menu state,
// the quit signal, the remote values and the texts are the test's.
class Reminders : public ::testing::Test {
 protected:
  // Builds a one-language table in memory in which title n and message n carry the same number, so
  // Pairs can tell whether they stayed together. The remote values start at the defaults; a test
  // may overwrite them before it calls Start.
  explicit Reminders(bool withSmallIcon = true) : stand(withSmallIcon) {
    std::string rows = "Key,en_US\n";
    for (int n = 1; n <= 6; ++n) {
      rows += "Notifications_Reminder_Title_" + std::to_string(n) + ",Title " + std::to_string(n) + "\n";
      rows += "Notifications_Reminder_" + std::to_string(n) + ",Message " + std::to_string(n) + "\n";
    }
    texts.LoadFromString(rows);
    texts.SetLanguage("en_US");
    for (int k = 1; k <= 6; ++k)
      remote.values["notification_reminder_delay_minutes_" + std::to_string(k)] = kDefaultMinutes[k - 1];
  }

  void Start() {
    game.RunInstallers(std::vector<testing_support::GameHarness::Install>{
        [this](di::DiContainer& c) {
          stand.Bind(c);
          c.BindInstance(texts, di::Interfaces<Localization::ILocalizationManager>{}, {.bindSelf = false});
          c.BindInstance(remote,
                         di::Interfaces<PluginsAdditions::FirebaseAdditions::RemoteConfig::IConfigValuesService>{},
                         {.bindSelf = false});
          c.BindInstance(quit, di::Interfaces<rx::IObservable<Transitions::WantToQuitApplicationSignal>>{},
                         {.bindSelf = false});
          c.BindInstance(random);
        },
        [](di::DiContainer& c) { Common::Notifications::NotificationsInstaller().InstallBindings(c); },
        [](di::DiContainer& c) {
          Velmora::Scripts::ReminderNotifications::ReminderNotificationInstaller().InstallBindings(c);
        }});
  }
  void ShowSplashMenu() { stand.menu.MoveTo(MenuType::SplashMenu); }
  void LoseFocus() {
    game.SetFocus(false);
    game.StepFrames(1);
  }
  void RegainFocus() {
    game.SetFocus(true);
    game.StepFrames(1);
  }
  // The requests scheduled since the last call.
  std::vector<sdk::NotificationRequest> TakeScheduled() {
    // A moved-from vector is left in an unspecified state, so the explicit clear is what makes the
    // next call return only newer requests.
    std::vector<sdk::NotificationRequest> taken = std::move(stand.device.scheduled);
    stand.device.scheduled.clear();
    return taken;
  }
  // The pair number (1 to 6) of each reminder of one departure, checking that each title
  // travels with its message.
  static std::vector<int> Pairs(const std::vector<sdk::NotificationRequest>& departure) {
    std::vector<int> pairs;
    for (const auto& request : departure) {
      // The text after the prefix is the pair number: "Title 4" gives 4. A title shorter than the
      // prefix, or without a number after it, makes substr or stoi throw, which fails the test.
      const int pair = std::stoi(request.title.substr(std::string("Title ").size()));
      EXPECT_EQ(request.text, "Message " + std::to_string(pair)) << request.title;
      pairs.push_back(pair);
    }
    return pairs;
  }

  testing_support::GameHarness game;
  testing_support::NotificationsStandIns stand;
  Localization::LocalizationManager texts;
  testing_support::ConfigValuesStandIn remote;
  rx::Subject<Transitions::WantToQuitApplicationSignal> quit;
  // gtest builds a new fixture for each test, so each one gets its own generator, made from the
  // same constant, and draws no numbers left over by another test.
  engine::Random random{7};
};

// Runs both ways of leaving, losing focus and confirming the quit, against one started fixture and
// expects the same six requests from each. Ids and delays are fixed by position, while the pairs
// are shuffled and so are sorted before the comparison.
TEST_F(Reminders, LeavingAfterTheSplashMenuSchedulesSixWithTheirDelaysAndEveryPairOnce) {
  Start();
  ShowSplashMenu();
  stand.menu.MoveTo(MenuType::InGameMenu);  // leaving from the game counts too
  struct Departure {
    const char* name;
    std::function<void()> leave;
  };
  const std::vector<Departure> departures{{"focus lost", [this] { LoseFocus(); }},
                                          {"quit confirmed", [this] { quit.OnNext({}); }}};
  for (const Departure& departure : departures) {
    SCOPED_TRACE(departure.name);
    departure.leave();
    const auto scheduled = TakeScheduled();
    ASSERT_EQ(scheduled.size(), 6u);
    for (std::size_t k = 1; k <= 6; ++k) {
      const auto& request = scheduled[k - 1];
      EXPECT_EQ(request.id, static_cast<int32_t>(k));
      EXPECT_EQ(request.delayMilliseconds, kDefaultMinutes[k - 1] * kMinute);
      EXPECT_FALSE(request.sound);
      EXPECT_TRUE(request.vibrate);
      EXPECT_EQ(request.channel, "default");
      EXPECT_EQ(request.colorRgb, 0xFF00FFu);
      EXPECT_EQ(request.smallIcon, testing_support::NotificationsStandIns::kSmallIcon);
    }
    std::vector<int> pairs = Pairs(scheduled);
    std::sort(pairs.begin(), pairs.end());
    EXPECT_EQ(pairs, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    RegainFocus();
  }
}

TEST_F(Reminders, EachDepartureDealsThePairsAfreshFromTheWholeRemainingRange) {
  Start();
  ShowSplashMenu();
  // Over many departures every pair reaches every reminder, and each reminder keeps the pair of
  // the departure before about one time in six: the order is drawn anew each time, from
  // the whole remaining range (a draw that skipped the current entry, or the last one, would
  // never keep a pair, or always keep the last).
  constexpr int kDepartures = 600;
  std::vector<std::set<int>> seen(6);
  std::vector<int> kept(6, 0);
  std::set<std::vector<int>> orders;
  std::vector<int> previous;
  for (int departure = 0; departure < kDepartures; ++departure) {
    LoseFocus();
    RegainFocus();
    // Coming back cancels what is pending, yet the device's list of scheduled requests keeps its
    // entries, so they can still be read after RegainFocus.
    const std::vector<int> pairs = Pairs(TakeScheduled());
    ASSERT_EQ(pairs.size(), 6u);
    orders.insert(pairs);
    for (std::size_t k = 0; k < 6; ++k) {
      seen[k].insert(pairs[k]);
      // The first departure has nothing to compare with. The other 599 should keep a pair about
      // 599 / 6, or roughly 100, times.
      if (!previous.empty() && previous[k] == pairs[k]) ++kept[k];
    }
    previous = pairs;
  }
  for (std::size_t k = 0; k < 6; ++k) {
    SCOPED_TRACE("reminder " + std::to_string(k + 1));
    EXPECT_EQ(seen[k].size(), 6u);
    // The bounds are half and twice the expected 100: more than 50 and fewer than 200.
    EXPECT_GT(kept[k], kDepartures / 6 / 2);
    EXPECT_LT(kept[k], kDepartures / 6 * 2);
  }
  // There are 720 orders of six pairs, and 600 independent draws hit about 407 different ones on
  // average, so 300 leaves wide room for chance while a shuffle stuck in a few orders fails.
  EXPECT_GT(orders.size(), 300u) << "the orders are independent";
}

// The delays pass through as they are: 0 and negative values aren't raised, so -5 minutes is
// expected as -300000 ms. The largest one, 2147483647 x 60000 = 128849018820000, no longer fits in
// 32 bits, so the product has to be made in 64.
TEST_F(Reminders, RemoteDelaysAreTiedToTheirIdsAndComputedWithoutOverflow) {
  const std::vector<int64_t> minutes{0, -5, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(),
                                     1, 90};
  for (int k = 1; k <= 6; ++k)
    remote.values["notification_reminder_delay_minutes_" + std::to_string(k)] =
        minutes[static_cast<std::size_t>(k - 1)];
  Start();
  ShowSplashMenu();
  LoseFocus();
  const auto scheduled = TakeScheduled();
  ASSERT_EQ(scheduled.size(), 6u);
  for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(scheduled[k].delayMilliseconds, minutes[k] * kMinute) << k + 1;
}

TEST_F(Reminders, LeavingBeforeTheSplashMenuIsFullyShownSchedulesNothing) {
  Start();
  LoseFocus();
  RegainFocus();
  quit.OnNext({});
  stand.menu.Set(MenuType::LoadingMenu, MenuType::SplashMenu, TransitionState::Opening);
  LoseFocus();
  RegainFocus();
  EXPECT_TRUE(TakeScheduled().empty());
  stand.menu.Set(MenuType::LoadingMenu, MenuType::SplashMenu, TransitionState::Done);
  EXPECT_TRUE(TakeScheduled().empty()) << "showing the menu is no departure";
  LoseFocus();
  EXPECT_EQ(TakeScheduled().size(), 6u);
}

TEST_F(Reminders, ComingBackCancelsTheSixIdsEvenWhenNothingWasScheduled) {
  Start();
  const std::vector<std::string> cancelSix{"cancel 1", "cancel 2", "cancel 3", "cancel 4", "cancel 5", "cancel 6"};
  auto& calls = stand.device.calls;
  LoseFocus();
  calls.clear();
  RegainFocus();
  std::vector<std::string> expected = cancelSix;
  // The order counts: a return clears the shown notifications first and then cancels ids 1 to 6.
  // The splash menu's opening only cancels, so it is compared with cancelSix alone.
  expected.insert(expected.begin(), "clear shown");
  EXPECT_EQ(calls, expected) << "the shown ones are cleared, the pending ones cancelled";
  calls.clear();
  stand.menu.Set(MenuType::LoadingMenu, MenuType::SplashMenu, TransitionState::Opening);
  EXPECT_EQ(calls, cancelSix) << "the splash menu's first showing";
  calls.clear();
  stand.menu.Set(MenuType::LoadingMenu, MenuType::SplashMenu, TransitionState::Done);
  stand.menu.MoveTo(MenuType::InGameMenu);
  stand.menu.MoveTo(MenuType::SplashMenu);
  EXPECT_TRUE(calls.empty()) << "only its first showing";
  LoseFocus();
  ASSERT_EQ(stand.device.pending.size(), 6u);
  RegainFocus();
  EXPECT_TRUE(stand.device.pending.empty());
}

// The refusal of id 3 must not stop 4 to 6, and no exception may leave the handler. Both ways of
// leaving are tried without a return between them, so the five ids and the one error appear twice.
TEST_F(Reminders, OneReminderThatCannotBeScheduledIsLoggedAndTheOthersStillAre) {
  Start();
  ShowSplashMenu();
  stand.device.failScheduleOf = {3};
  int laterObserver = 0;
  // This observer counts focus publications only: 1 shows that the focus loss still reached it,
  // and the quit signal adds nothing.
  rx::Subscription later = game.runtime().application().OnApplicationFocus().Subscribe([&](bool) { ++laterObserver; });
  LoseFocus();
  EXPECT_NO_THROW(quit.OnNext({}));
  later.Dispose();
  EXPECT_EQ(laterObserver, 1);
  std::vector<int32_t> ids;
  for (const auto& request : TakeScheduled()) ids.push_back(request.id);
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 4, 5, 6, 1, 2, 4, 5, 6}));
  EXPECT_EQ(game.log().Texts(logging::Level::Error),
            (std::vector<std::string>{"Reminder 3 could not be scheduled: the notification service refused 3",
                                      "Reminder 3 could not be scheduled: the notification service refused 3"}));
}

// TEST_F default-constructs its fixture, so a fixture without arguments is needed to pass false to
// the base constructor.
class RemindersWithoutIcon : public Reminders {
 protected:
  RemindersWithoutIcon() : Reminders(false) {}
};

TEST_F(RemindersWithoutIcon, WithoutTheIconKeyEachReminderIsLoggedAndNothingReachesTheFocusPublication) {
  Start();
  ShowSplashMenu();
  int laterObserver = 0;
  rx::Subscription later = game.runtime().application().OnApplicationFocus().Subscribe([&](bool) { ++laterObserver; });
  LoseFocus();
  later.Dispose();
  EXPECT_EQ(laterObserver, 1);
  EXPECT_TRUE(stand.device.pending.empty());
  const auto errors = game.log().Texts(logging::Level::Error);
  ASSERT_EQ(errors.size(), 6u);
  for (std::size_t k = 0; k < 6; ++k)
    EXPECT_EQ(errors[k].rfind("Reminder " + std::to_string(k + 1) + " could not be scheduled: ", 0), 0u) << errors[k];
}

TEST(ReminderTexts, TheShippedTableHasSixDistinctPairsInEveryLanguage) {
  std::ifstream file(testing_support::GameHarness::DefaultAssetsFolder() / "Localization" / "Localization.csv");
  std::stringstream table;
  table << file.rdbuf();
  Localization::LocalizationManager texts;
  texts.LoadFromString(table.str());
  for (const char* language : {"fr_FR", "en_US", "de_DE", "it_IT", "es_ES", "pt_BR", "nl_NL", "tr_TR"}) {
    SCOPED_TRACE(language);
    texts.SetLanguage(language);
    // A set drops repeats, so two equal titles in one language would leave 5 entries instead of 6.
    std::set<std::string> titles;
    std::set<std::string> messages;
    for (int n = 1; n <= 6; ++n) {
      const std::string titleKey = "Notifications_Reminder_Title_" + std::to_string(n);
      const std::string messageKey = "Notifications_Reminder_" + std::to_string(n);
      const std::string title = texts.Get(titleKey, "");
      const std::string message = texts.Get(messageKey, "");
      EXPECT_FALSE(title.empty() || title == titleKey) << titleKey;  // a missing key reads as itself
      EXPECT_FALSE(message.empty() || message == messageKey) << messageKey;
      titles.insert(title);
      messages.insert(message);
    }
    EXPECT_EQ(titles.size(), 6u);
    EXPECT_EQ(messages.size(), 6u);
  }
}

}  // namespace
