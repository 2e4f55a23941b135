/*
 * Hands the local notification service a fresh set of reminders each time the player leaves.
 * InitializeController waits for the splash menu to be done, then merges focus loss and quitting
 * into one trigger for ScheduleReminders. That shuffles notificationIds and then builds each
 * reminder from its remote delay and the localised texts its entry points to.
 */
#include "gameplay/reminder_notifications/Controllers/ReminderNotificationsToSendController.hpp"

#include "core/localization/Contracts/ILocalizationManager.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/log/Log.hpp"
#include "player_data/notifications/Contracts/ILocalNotificationsService.hpp"
#include "player_data/notifications/Entities/LocalNotification.hpp"
#include "screen_flow/transitions/Contracts/MenuStateContracts.hpp"
#include "services/remote_config/Contracts/IConfigValuesService.hpp"
#include "services/velmora_remote_config/Helpers/RemoteConfigKeys.hpp"

#include <exception>
#include <utility>
#include <vector>

namespace Velmora::Scripts::ReminderNotifications {
namespace {

using Keys = RemoteConfig::RemoteConfigKeys;
using Transitions::MenuState;
using Transitions::MenuType;
using Transitions::TransitionState;

// The delay key of reminder 1 to 6.
constexpr std::array<std::string_view, ReminderNotificationsToSendController::kReminderCount> kDelayKeys{
    Keys::NotificationReminder1Minutes, Keys::NotificationReminder2Minutes, Keys::NotificationReminder3Minutes,
    Keys::NotificationReminder4Minutes, Keys::NotificationReminder5Minutes, Keys::NotificationReminder6Minutes};

}  // namespace

void ReminderNotificationsToSendController::Inject(di::Injector& in) {
  in(currentMenuStateController);
  in(wantToQuitApplicationStream);
  in(configValuesService);
  in(localizationManager);
  in(localNotificationsService);
  in(notificationRandom);
}

void ReminderNotificationsToSendController::InitializeController() {
  // Both conditions come before First, so a splash state that is still in transition is passed
  // over and the wait goes on.
  Disposable.Add(rx::Observable<MenuState>(currentMenuStateController->CurrentMenuState())
                     .Where([](const MenuState& state) {
                       return state.Current == MenuType::SplashMenu && state.TransitionState == TransitionState::Done;
                     })
                     .First()
                     .Subscribe([this](const MenuState&) {
                       // The departure streams are subscribed to only inside this callback;
                       // subscribed outside it, a focus loss during loading would already schedule
                       // reminders.
                       rx::Observable<rx::Unit> focusLost = engine::Runtime::Current()
                                                                .application()
                                                                .OnApplicationFocus()
                                                                .Where([](bool focused) { return !focused; })
                                                                .Select([](bool) { return rx::Unit{}; });
                       rx::Observable<rx::Unit> quit =
                           rx::Observable<::Transitions::WantToQuitApplicationSignal>(*wantToQuitApplicationStream)
                               .Select([](const ::Transitions::WantToQuitApplicationSignal&) { return rx::Unit{}; });
                       // Both sources become one Unit stream because the reaction is the same. If
                       // quitting also takes the focus away, the whole set is dealt and sent
                       // twice, under the same ids 1 to 6.
                       Disposable.Add(rx::Merge(std::vector<rx::Observable<rx::Unit>>{focusLost, quit})
                                          .Subscribe([this](rx::Unit) { ScheduleReminders(); }));
                     }));
}

void ReminderNotificationsToSendController::ScheduleReminders() {
  // Shuffled once per departure, before the loop: a shuffle between two reminders could deal the
  // same text pair twice.
  Shuffle();
  for (int32_t id = 1; id <= kReminderCount; ++id) ScheduleReminder(id);
}

void ReminderNotificationsToSendController::Shuffle() {
  for (int32_t i = 0; i < kReminderCount; ++i) {
    const int32_t j = notificationRandom->Range(i, kReminderCount);  // i to 5, both included
    // Swapping keeps the array a permutation of 0 to 5, so it needs no refill before the next
    // departure, which shuffles on from the order left here.
    std::swap(notificationIds[static_cast<std::size_t>(i)], notificationIds[static_cast<std::size_t>(j)]);
  }
}

void ReminderNotificationsToSendController::ScheduleReminder(int32_t id) {
  // Ids count from 1 and the arrays from 0: id 3 reads slot 2, and if notificationIds[2] is 4, it
  // carries the fifth title and the fifth message.
  const std::size_t slot = static_cast<std::size_t>(id - 1);
  try {
    const int32_t minutes = configValuesService->GetIntValue(kDelayKeys[slot]);
    // One index serves both key arrays, which keeps a title with its own message.
    const std::size_t pair = static_cast<std::size_t>(notificationIds[slot]);
    const std::string title = localizationManager->Get(keyNotificationRemindersTitles[pair]);
    const std::string message = localizationManager->Get(keyNotificationReminders[pair]);
    localNotificationsService->SendNotification(
        Common::Notifications::LocalNotification(id, Common::Notifications::FromMinutes(minutes), title, message));
  } catch (const std::exception& e) {
    logging::Error("Reminder {} could not be scheduled: {}", id, e.what());
  }
}

}  // namespace Velmora::Scripts::ReminderNotifications
