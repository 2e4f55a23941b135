#pragma once
// Schedules the six reminders whenever the player leaves the game — it loses the focus, or the
// player confirms quitting — once the splash menu has first been fully shown (before that,
// during loading, consent and start-up, leaving schedules nothing).
//
// Reminder k (1 to 6) is due after the minutes of remote value
// "notification_reminder_delay_minutes_k" (12 hours, 1, 2, 3, 7 and 10 days by default) and
// carries one of the six localised title and message pairs. The pairs are dealt out to the six
// reminders in a fresh random order at every departure: the order is shuffled in place (each
// entry i swapped with one drawn from i to 5), from the run's random numbers, so a headless run
// is repeatable. A reminder that cannot be scheduled is logged and skipped; the others still
// are, and nothing reaches the focus or quit publications.

#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/transitions/Signals/WantToQuitApplicationSignal.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace Common::Notifications {
class ILocalNotificationsService;
}
namespace engine {
class Random;
}
namespace Localization {
class ILocalizationManager;
}
namespace PluginsAdditions::FirebaseAdditions::RemoteConfig {
class IConfigValuesService;
}
namespace Transitions {
class ICurrentMenuStateController;
}

namespace Velmora::Scripts::ReminderNotifications {

class ReminderNotificationsToSendController final : public Common::Injection::AbstractController {
 public:
  using Contracts = di::Interfaces<>;
  static constexpr int32_t kReminderCount = 6;

  static constexpr std::array<std::string_view, kReminderCount> keyNotificationReminders{
      "Notifications_Reminder_1", "Notifications_Reminder_2", "Notifications_Reminder_3",
      "Notifications_Reminder_4", "Notifications_Reminder_5", "Notifications_Reminder_6"};
  static constexpr std::array<std::string_view, kReminderCount> keyNotificationRemindersTitles{
      "Notifications_Reminder_Title_1", "Notifications_Reminder_Title_2", "Notifications_Reminder_Title_3",
      "Notifications_Reminder_Title_4", "Notifications_Reminder_Title_5", "Notifications_Reminder_Title_6"};

  void Inject(di::Injector& in);

 protected:
  void InitializeController() override;

 private:
  void ScheduleReminders();
  void Shuffle();
  void ScheduleReminder(int32_t id);

  Transitions::ICurrentMenuStateController* currentMenuStateController = nullptr;
  rx::IObservable<::Transitions::WantToQuitApplicationSignal>* wantToQuitApplicationStream = nullptr;
  PluginsAdditions::FirebaseAdditions::RemoteConfig::IConfigValuesService* configValuesService = nullptr;
  Localization::ILocalizationManager* localizationManager = nullptr;
  Common::Notifications::ILocalNotificationsService* localNotificationsService = nullptr;
  engine::Random* notificationRandom = nullptr;

  std::array<int32_t, kReminderCount> notificationIds{0, 1, 2, 3, 4, 5};
};

}  // namespace Velmora::Scripts::ReminderNotifications
