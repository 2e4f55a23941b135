#pragma once
// The local notifications: the device's notification service as the one
// ILocalNotificationsService (made when first needed), then the controller that clears the
// shown notifications and the one that asks for the permission to notify. The first installer
// of the main scene.
//
// Needs from elsewhere: the device's notifications (sdk::INotifications, bound by the program),
// the configuration asset, the loading-completed stream and the current menu state.

#include "core/injection/ContainerExtensions.hpp"
#include "platform/di/Installer.hpp"
#include "player_data/notifications/Controllers/AskForNotificationsIfNeededController.hpp"
#include "player_data/notifications/Controllers/ClearLocalNotificationController.hpp"
#include "player_data/notifications/Services/LocalNotificationsDeviceService.hpp"

namespace Common::Notifications {

class NotificationsInstaller : public di::Installer {
 public:
  void InstallBindings(di::DiContainer& container) override {
    container.BindSingle<LocalNotificationsDeviceService>(di::ContractsOf<LocalNotificationsDeviceService>{},
                                                          {.lazy = true});
    Common::Injection::ContainerExtensions::BindController<ClearLocalNotificationController>(container);
    Common::Injection::ContainerExtensions::BindController<AskForNotificationsIfNeededController>(container);
  }
};

}  // namespace Common::Notifications
