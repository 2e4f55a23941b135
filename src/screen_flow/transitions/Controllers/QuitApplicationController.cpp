/*
 * Turns the quit signal into a call to Quit, finding the current runtime only when the delayed
 * signal arrives, not at subscription.
 */
#include "screen_flow/transitions/Controllers/QuitApplicationController.hpp"

#include "platform/engine/Runtime.hpp"

namespace Transitions {

void QuitApplicationController::InitializeController() {
  Disposable.Add(
      rx::Observable<WantToQuitApplicationSignal>(*wantToQuitApplicationSignal)
          .DelayFrame(1)
          .Subscribe([](const WantToQuitApplicationSignal&) { engine::Runtime::Current().application().Quit(); }));
}

}  // namespace Transitions
