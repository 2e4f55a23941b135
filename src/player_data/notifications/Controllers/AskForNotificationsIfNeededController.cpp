/*
 * Two event sources, the menu state and the application focus, lead to one check that asks the
 * player only when the notification service says an ask is needed. Inject must fill both pointers
 * before InitializeController runs, because that method dereferences the menu controller at once.
 * The subscriptions capture this and are held in Disposable, so they must not outlive the
 * controller.
 */
#include "player_data/notifications/Controllers/AskForNotificationsIfNeededController.hpp"

#include "platform/engine/Runtime.hpp"
#include "platform/log/Log.hpp"
#include "player_data/notifications/Contracts/ILocalNotificationsService.hpp"
#include "screen_flow/transitions/Contracts/MenuStateContracts.hpp"

#include <exception>

namespace Common::Notifications {

using Transitions::MenuState;
using Transitions::MenuType;
using Transitions::TransitionState;

void AskForNotificationsIfNeededController::Inject(di::Injector& in) {
  in(currentMenuStateController);
  in(localNotificationsService);
}

void AskForNotificationsIfNeededController::InitializeController() {
  // Where stands before First so that First counts only matching states; the other way round, the
  // first published state would use up the subscription.
  Disposable.Add(rx::Observable<MenuState>(currentMenuStateController->CurrentMenuState())
                     .Where([](const MenuState& state) {
                       return state.Current == MenuType::SplashMenu && state.TransitionState == TransitionState::Done;
                     })
                     .First()
                     .Subscribe([this](const MenuState&) { AskIfNeeded(); }));
  Disposable.Add(engine::Runtime::Current()
                     .application()
                     .OnApplicationFocus()
                     .Where([](bool focused) { return focused; })
                     .Subscribe([this](bool) { AskIfNeeded(); }));
}

void AskForNotificationsIfNeededController::AskIfNeeded() {
  try {
    // Focus can return while the loading menu is up, so the menu is read afresh on each call.
    if (currentMenuStateController->CurrentMenuState().Value().Current == MenuType::LoadingMenu) return;
    if (localNotificationsService->MustAskNotification()) localNotificationsService->AskForNotification();
  } catch (const std::exception& e) {
    logging::Error("Asking for the permission to notify failed: {}", e.what());
  }
}

}  // namespace Common::Notifications
