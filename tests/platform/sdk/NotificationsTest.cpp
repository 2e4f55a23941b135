/*
 * Drives the desktop notifications with a clock the tests set by hand and checks both the objects
 * in memory and the JSON lines file behind them. Whether a notification is pending or already
 * shown follows from its due time and the clock, and that decides what cancelling, clearing and
 * rescheduling do to it. A new instance over the same folder stands for the next run of the game
 * and reads back what the last one wrote. Channels go to a file of their own.
 */
#include "platform/sdk/notifications/DesktopNotifications.hpp"

#include "SdkTestSupport.hpp"
#include "support/ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>

namespace sdk {
namespace {

using testing::Lines;

// Times and delays in these tests are in milliseconds.
constexpr int64_t kMinute = 60'000;
constexpr int64_t kStart = 1'798'243'200'000;  // 2026-12-26T00:00:00Z

class DesktopNotificationsTest : public ::testing::Test {
 protected:
  std::unique_ptr<DesktopNotifications> Make() {
    // The clock reads the fixture's field at each call, so changing it moves time for instances
    // that already exist.
    return std::make_unique<DesktopNotifications>(folder.Path(), [this] { return now; });
  }
  // Leaves the colour and the repeat at their defaults.
  static NotificationRequest Request(int32_t id, int64_t delayMs, std::string title = "T") {
    NotificationRequest request;
    request.id = id;
    request.title = std::move(title);
    request.text = "Come back";
    request.delayMilliseconds = delayMs;
    request.smallIcon = "icon_small";
    return request;
  }
  // The ids in the file, in order.
  std::vector<int32_t> FileIds() const {
    std::vector<int32_t> ids;
    for (const auto& line : Lines(folder / DesktopNotifications::kFileName)) ids.push_back(line["id"]);
    return ids;
  }

  testing_support::ScratchFolder folder;
  int64_t now = kStart;
};

TEST_F(DesktopNotificationsTest, AScheduledNotificationIsWrittenWithItsDueTime) {
  auto notifications = Make();
  notifications->Schedule(Request(1, 720 * kMinute, "Title 1"));
  const auto lines = Lines(folder / DesktopNotifications::kFileName);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["id"], 1);
  EXPECT_EQ(lines[0]["title"], "Title 1");
  EXPECT_EQ(lines[0]["text"], "Come back");
  EXPECT_EQ(lines[0]["delayMs"], 720 * kMinute);
  // 720 minutes are 12 hours, so a start at midnight gives noon in the readable form below.
  EXPECT_EQ(lines[0]["dueAtMs"], kStart + 720 * kMinute);
  EXPECT_EQ(lines[0]["dueUtc"], "2026-12-26T12:00:00.000Z");
  EXPECT_EQ(lines[0]["smallIcon"], "icon_small");
  // The request sets no colour, so this is the default value written out.
  EXPECT_EQ(lines[0]["color"], 0xFF00FF);
}

// A shown notification can be cleared but not cancelled, a pending one the reverse. Scheduling an
// id again replaces a pending notification but adds to a shown one: id 1 was due at minute 1 and
// the clock stands at 5, so the file ends as 1, 2, 3, 1.
TEST_F(DesktopNotificationsTest, CancelClearAndReplaceKeepOnlyWhatADeviceWouldShowOrHold) {
  struct Case {
    const char* name;
    std::function<void(DesktopNotifications&)> act;
    std::vector<int32_t> remaining;
  };
  // Each case starts with: 1 due in 1 min, 2 in 10 min, 3 in 60 min, then 5 minutes pass
  // (1 is shown, 2 and 3 pending).
  const std::vector<Case> cases{
      {"cancel pending", [](auto& n) { n.Cancel(2); }, {1, 3}},
      {"cancel shown stays", [](auto& n) { n.Cancel(1); }, {1, 2, 3}},
      {"cancel unknown", [](auto& n) { n.Cancel(9); }, {1, 2, 3}},
      {"cancel all keeps shown", [](auto& n) { n.CancelAll(); }, {1}},
      {"clear shown keeps pending", [](auto& n) { n.ClearShown(); }, {2, 3}},
      {"replace pending", [](auto& n) { n.Schedule(Request(3, kMinute, "new")); }, {1, 2, 3}},
      {"same id as shown adds", [](auto& n) { n.Schedule(Request(1, kMinute)); }, {1, 2, 3, 1}},
  };
  for (const auto& c : cases) {
    // The cases share one folder, and a new instance would load what the previous case left.
    std::filesystem::remove(folder / DesktopNotifications::kFileName);
    now = kStart;
    auto notifications = Make();
    notifications->Schedule(Request(1, kMinute));
    notifications->Schedule(Request(2, 10 * kMinute));
    notifications->Schedule(Request(3, 60 * kMinute));
    // Moved only after scheduling, so that the due times count from the start.
    now += 5 * kMinute;
    c.act(*notifications);
    EXPECT_EQ(FileIds(), c.remaining) << c.name;
    // The list in memory must agree with the file after each action.
    EXPECT_EQ(notifications->Notifications().size(), c.remaining.size()) << c.name;
  }
}

TEST_F(DesktopNotificationsTest, WhatARunLeavesScheduledIsThereForTheNext) {
  {
    auto first = Make();
    first->Schedule(Request(4, 0, "Shown"));
    // Puts the first notification in the past, so the second one with the same id is added and
    // does not replace it.
    now += kMinute;
    first->Schedule(Request(4, 3 * kMinute, "Later"));
  }
  auto next = Make();
  ASSERT_EQ(next->Notifications().size(), 2u);
  EXPECT_EQ(next->Notifications()[0].request.title, "Shown");
  EXPECT_EQ(next->Notifications()[1].request.title, "Later");
  // Scheduled at minute 1 with a delay of 3 minutes.
  EXPECT_EQ(next->Notifications()[1].dueAtMs, kStart + 4 * kMinute);
  // Removes only the pending "Later"; the id 4 that remains is "Shown".
  next->CancelAll();
  EXPECT_EQ(FileIds(), (std::vector<int32_t>{4}));
  next->ClearShown();
  // A third instance proves that the clearing reached the file.
  EXPECT_TRUE(Make()->Notifications().empty());
}

TEST_F(DesktopNotificationsTest, ExtremeDelaysNeitherOverflowNorScheduleInThePast) {
  auto notifications = Make();
  // Adding this delay to the clock would overflow, so the due time is held at the largest value.
  notifications->Schedule(Request(1, std::numeric_limits<int64_t>::max()));
  // A negative delay counts as none.
  notifications->Schedule(Request(2, -10 * kMinute));
  ASSERT_EQ(notifications->Notifications().size(), 2u);
  EXPECT_EQ(notifications->Notifications()[0].dueAtMs, std::numeric_limits<int64_t>::max());
  EXPECT_EQ(notifications->Notifications()[1].dueAtMs, kStart);  // due at once: shown
  // A notification due exactly now already counts as shown, so id 2 goes and id 1 stays.
  notifications->ClearShown();
  EXPECT_EQ(FileIds(), (std::vector<int32_t>{1}));
}

TEST_F(DesktopNotificationsTest, DamagedLinesOfTheFileAreSkipped) {
  // Only the first line has both a numeric id and a due time. It lacks a text and a delay, so
  // those may be absent without the line being dropped.
  folder.Write(
      DesktopNotifications::kFileName,
      "{\"id\":5,\"dueAtMs\":1,\"title\":\"ok\"}\nnot json\n{\"title\":\"no id\"}\n{\"id\":\"x\",\"dueAtMs\":2}\n");
  auto notifications = Make();
  ASSERT_EQ(notifications->Notifications().size(), 1u);
  EXPECT_EQ(notifications->Notifications()[0].request.id, 5);
}

TEST_F(DesktopNotificationsTest, ARepeatingNotificationStaysPendingUntilCancelled) {
  auto notifications = Make();
  NotificationRequest daily = Request(7, 10 * kMinute, "Daily");
  daily.repeatMilliseconds = 60 * kMinute;
  notifications->Schedule(daily);
  notifications->Schedule(Request(8, kMinute, "Once"));
  now += 135 * kMinute;  // both shown; the daily one three times, next at 190 min
  // The daily one was due at 10, 70 and 130 minutes. Clearing removes the one-off but moves the
  // daily one on to the first time after the clock: 130 + 60 = 190.
  notifications->ClearShown();
  EXPECT_EQ(FileIds(), (std::vector<int32_t>{7}));
  ASSERT_EQ(notifications->Notifications().size(), 1u);
  EXPECT_EQ(notifications->Notifications()[0].dueAtMs, kStart + 190 * kMinute);
  EXPECT_EQ(Lines(folder / DesktopNotifications::kFileName)[0]["repeatMs"], 60 * kMinute);
  EXPECT_EQ(Make()->Notifications()[0].request.repeatMilliseconds, 60 * kMinute) << "read back by the next run";

  // The clock is now at 235 minutes, past the due time of 190. A one-off in this state could no
  // longer be cancelled.
  now += 100 * kMinute;  // shown again, not cleared: still cancellable
  notifications->Cancel(7);
  EXPECT_TRUE(FileIds().empty());

  // The clock is 235 minutes past the start, so even this sum goes beyond the largest value and is
  // capped.
  NotificationRequest far = Request(9, std::numeric_limits<int64_t>::max() - kStart - 1);
  far.repeatMilliseconds = std::numeric_limits<int64_t>::max();
  notifications->Schedule(far);
  // Makes the capped time due, so clearing has to add a repeat that no longer fits.
  now = std::numeric_limits<int64_t>::max();
  notifications->ClearShown();
  EXPECT_EQ(notifications->Notifications()[0].dueAtMs, std::numeric_limits<int64_t>::max()) << "saturates";
  notifications->CancelAll();
  EXPECT_TRUE(FileIds().empty());
}

TEST_F(DesktopNotificationsTest, ChannelsAreKeptByIdAndReadBackByTheNextRun) {
  {
    auto notifications = Make();
    NotificationChannel channel;
    channel.id = "default";
    channel.name = "Reminders";
    channel.importance = 4;
    channel.lightColorRgb = 0x00FF00;
    channel.vibrationPattern = {0, 250, 250, 250};
    notifications->CreateChannel(channel);
    NotificationChannel other;
    other.id = "news";
    notifications->CreateChannel(other);
    // Creating the same id again updates the channel in its place; "default" still comes before
    // "news" below.
    channel.name = "Come back";
    notifications->CreateChannel(channel);
    EXPECT_TRUE(FileIds().empty()) << "a channel is no notification";
  }
  const auto lines = Lines(folder / DesktopNotifications::kChannelsFileName);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["id"], "default");
  EXPECT_EQ(lines[0]["name"], "Come back");
  EXPECT_EQ(lines[0]["importance"], 4);
  EXPECT_EQ(lines[0]["lightColor"], 0x00FF00);
  EXPECT_EQ(lines[1]["id"], "news");
  // Appended once the first instance is gone. The temporary stream closes at the end of the
  // statement, so the line is on disk before the next instance reads it.
  std::ofstream(folder / DesktopNotifications::kChannelsFileName, std::ios::app) << "{\"name\":\"no id\"}\n";
  auto next = Make();
  ASSERT_EQ(next->Channels().size(), 2u);
  EXPECT_EQ(next->Channels()[0].name, "Come back");
  EXPECT_EQ(next->Channels()[0].vibrationPattern, (std::vector<int64_t>{0, 250, 250, 250}));
  EXPECT_EQ(next->Channels()[1].id, "news");
}

}  // namespace
}  // namespace sdk
