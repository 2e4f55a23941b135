#pragma once
// Clears the notifications shown in the tray once loading has completed and whenever the game
// regains the focus (even before loading has completed). A clear that fails is logged; it never
// reaches the start-up or focus publications.

#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"

namespace Loading {
class ILoadingCompletedStream;
}

namespace Common::Notifications {

class ILocalNotificationsService;

class ClearLocalNotificationController final : public Common::Injection::AbstractController {
 public:
  using Contracts = di::Interfaces<>;

  void Inject(di::Injector& in);

 protected:
  void InitializeController() override;

 private:
  void Clear();

  Loading::ILoadingCompletedStream* loadingCompletedStream = nullptr;
  ILocalNotificationsService* localNotificationsService = nullptr;
};

}  // namespace Common::Notifications
