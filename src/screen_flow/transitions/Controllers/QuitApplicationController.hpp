#pragma once
// Ends the application one frame after quitting was confirmed. On the desktop that ends the
// frame loop after that frame; the program then disposes the scene's container and exits.

#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/transitions/Signals/WantToQuitApplicationSignal.hpp"

namespace Transitions {

class QuitApplicationController : public Common::Injection::AbstractController {
 public:
  void Inject(di::Injector& in) { in(wantToQuitApplicationSignal); }

 protected:
  void InitializeController() override;

 private:
  rx::IObservable<WantToQuitApplicationSignal>* wantToQuitApplicationSignal = nullptr;
};

}  // namespace Transitions
