#pragma once
// Cancels the six reminders whenever the player comes back: when the splash menu first shows
// (whatever its transition) and at every regain of the focus, whether or not they were
// scheduled. A cancel that fails is logged; the other ids are still cancelled.

#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"

namespace Common::Notifications {
class ILocalNotificationsService;
}
namespace Transitions {
class ICurrentMenuStateController;
}

namespace Velmora::Scripts::ReminderNotifications {

class ReminderNotificationsToCancelController final : public Common::Injection::AbstractController {
 public:
  using Contracts = di::Interfaces<>;

  void Inject(di::Injector& in);

 protected:
  void InitializeController() override;

 private:
  void CancelReminders();

  Transitions::ICurrentMenuStateController* currentMenuStateController = nullptr;
  Common::Notifications::ILocalNotificationsService* localNotificationsService = nullptr;
};

}  // namespace Velmora::Scripts::ReminderNotifications
