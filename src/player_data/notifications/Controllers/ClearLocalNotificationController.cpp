/*
 * Loading completion and each regain of the application focus end in the same call to the
 * notification service. Inject has to run first, since InitializeController dereferences the
 * stream. The subscriptions capture this and are kept in Disposable, so they must end before the
 * controller does.
 */
#include "player_data/notifications/Controllers/ClearLocalNotificationController.hpp"

#include "platform/engine/Runtime.hpp"
#include "platform/log/Log.hpp"
#include "player_data/notifications/Contracts/ILocalNotificationsService.hpp"
#include "screen_flow/loading/Streams/ILoadingCompletedStream.hpp"

#include <exception>

namespace Common::Notifications {

void ClearLocalNotificationController::Inject(di::Injector& in) {
  in(loadingCompletedStream);
  in(localNotificationsService);
}

void ClearLocalNotificationController::InitializeController() {
  // There is no First here, so each publication of the stream clears again.
  Disposable.Add(rx::Observable<rx::Unit>(*loadingCompletedStream).Subscribe([this](rx::Unit) { Clear(); }));
  Disposable.Add(engine::Runtime::Current()
                     .application()
                     .OnApplicationFocus()
                     .Where([](bool focused) { return focused; })
                     .Subscribe([this](bool) { Clear(); }));
}

void ClearLocalNotificationController::Clear() {
  try {
    localNotificationsService->ClearNotifications();
  } catch (const std::exception& e) {
    logging::Error("Clearing the shown notifications failed: {}", e.what());
  }
}

}  // namespace Common::Notifications
