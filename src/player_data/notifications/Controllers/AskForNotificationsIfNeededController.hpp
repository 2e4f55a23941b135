#pragma once
// Asks the player for the permission to notify, on devices that need one: once the splash menu
// has first been fully shown, and at every regain of the focus while the game is past its
// loading menu. A failed ask is logged; it never reaches the menu or focus publications.

#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"

namespace Transitions {
class ICurrentMenuStateController;
}

namespace Common::Notifications {

class ILocalNotificationsService;

class AskForNotificationsIfNeededController final : public Common::Injection::AbstractController {
 public:
  using Contracts = di::Interfaces<>;

  void Inject(di::Injector& in);

 protected:
  void InitializeController() override;

 private:
  void AskIfNeeded();

  Transitions::ICurrentMenuStateController* currentMenuStateController = nullptr;
  ILocalNotificationsService* localNotificationsService = nullptr;
};

}  // namespace Common::Notifications
