#pragma once
// Base of the common haptic controllers: at initialisation it subscribes to its trigger and
// plays one haptic of `Kind` through sdk::IHaptics per value, for as long as the controller
// lives (the subscription joins its disposable group).

#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "platform/sdk/device/IHaptics.hpp"

namespace Common::Vibrations {

template <typename TTrigger, sdk::HapticKind Kind>
class AbstractVibrationController : public Common::Injection::AbstractController {
 public:
  void Inject(di::Injector& in) {
    in(trigger);
    in(haptics);
  }

 protected:
  void InitializeController() override {
    Disposable.Add(
        rx::Observable<rx::Unit>(static_cast<rx::IObservable<rx::Unit>&>(*trigger)).Subscribe([this](rx::Unit) {
          Vibrate();
        }));
  }

 private:
  // One pulse of this controller's kind.
  void Vibrate() { haptics->Play(Kind); }

  TTrigger* trigger = nullptr;
  sdk::IHaptics* haptics = nullptr;
};

}  // namespace Common::Vibrations
