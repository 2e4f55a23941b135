#pragma once
// The game's reminders: the controller that cancels them when the player comes back, then the
// one that schedules them when the player leaves. The second installer of the main scene,
// right after the notifications installer.
//
// Needs from elsewhere: the local notification service, the current menu state, the quit
// signal, the remote configuration values, the localisation and the run's random numbers.

#include "core/injection/ContainerExtensions.hpp"
#include "gameplay/reminder_notifications/Controllers/ReminderNotificationsToCancelController.hpp"
#include "gameplay/reminder_notifications/Controllers/ReminderNotificationsToSendController.hpp"
#include "platform/di/Installer.hpp"

namespace Velmora::Scripts::ReminderNotifications {

class ReminderNotificationInstaller : public di::Installer {
 public:
  void InstallBindings(di::DiContainer& container) override {
    Common::Injection::ContainerExtensions::BindStream<ReminderNotificationsToCancelController>(container);
    Common::Injection::ContainerExtensions::BindStream<ReminderNotificationsToSendController>(container);
  }
};

}  // namespace Velmora::Scripts::ReminderNotifications
