/*
 * Withdraws the pending reminders through the local notification service. InitializeController
 * sets up two subscriptions, one for the splash menu and one for regained focus, and both lead to
 * the same loop over the ids. No record of what was scheduled is kept, so a run repeated by the
 * second trigger simply asks for the same cancels again.
 */
#include "gameplay/reminder_notifications/Controllers/ReminderNotificationsToCancelController.hpp"

#include "gameplay/reminder_notifications/Controllers/ReminderNotificationsToSendController.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/log/Log.hpp"
#include "player_data/notifications/Contracts/ILocalNotificationsService.hpp"
#include "screen_flow/transitions/Contracts/MenuStateContracts.hpp"

#include <exception>

namespace Velmora::Scripts::ReminderNotifications {

using Transitions::MenuState;
using Transitions::MenuType;

void ReminderNotificationsToCancelController::Inject(di::Injector& in) {
  in(currentMenuStateController);
  in(localNotificationsService);
}

void ReminderNotificationsToCancelController::InitializeController() {
  // The filter stands before First, so states of other menus do not use up the single
  // notification.
  Disposable.Add(rx::Observable<MenuState>(currentMenuStateController->CurrentMenuState())
                     .Where([](const MenuState& state) { return state.Current == MenuType::SplashMenu; })
                     .First()
                     .Subscribe([this](const MenuState&) { CancelReminders(); }));
  Disposable.Add(engine::Runtime::Current()
                     .application()
                     .OnApplicationFocus()
                     .Where([](bool focused) { return focused; })
                     .Subscribe([this](bool) { CancelReminders(); }));
}

void ReminderNotificationsToCancelController::CancelReminders() {
  for (int32_t id = 1; id <= ReminderNotificationsToSendController::kReminderCount; ++id) {
    // The try sits inside the loop: around it, one failing id would leave the later reminders
    // pending.
    try {
      localNotificationsService->CancelNotification(id);
    } catch (const std::exception& e) {
      logging::Error("Reminder {} could not be cancelled: {}", id, e.what());
    }
  }
}

}  // namespace Velmora::Scripts::ReminderNotifications
