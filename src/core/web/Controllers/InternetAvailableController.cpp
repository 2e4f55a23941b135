/*
 * Polls reachability into the reactive flag on every update; the subscription captures this, so
 * Disposable holds it and it must not outlive the controller.
 */
#include "core/web/Controllers/InternetAvailableController.hpp"

#include "core/web/Helpers/InternetReachableHelper.hpp"
#include "platform/rx/Rx.hpp"

namespace Common::Web {

void InternetAvailableController::InitializeController() {
  Disposable.Add(rx::EveryUpdate().Subscribe(
      [this](int64_t) { internetAvailable.SetValue(InternetReachableHelper::IsInternetConnected()); }));
}

}  // namespace Common::Web
