/*
 * Declares a hot stream that derives its signal from a borrowed source of popup states and is
 * bound under the observable of that signal. Inject has to run before Describe, which dereferences
 * the source without a null test.
 */
#pragma once
// Quitting confirmed: one signal each time the quit popup has closed with Accept.

#include "core/reactive/AbstractHotStream.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/popups/Entities/PopupState.hpp"
#include "screen_flow/transitions/Signals/WantToQuitApplicationSignal.hpp"
#include "screen_flow/velmora_popups/Entities/PopupType.hpp"

namespace Velmora::Scripts::Transitions {

class WantToQuitApplicationStream final
    : public Common::Reactive::AbstractHotStream<::Transitions::WantToQuitApplicationSignal> {
 public:
  using Contracts = di::Interfaces<rx::IObservable<::Transitions::WantToQuitApplicationSignal>>;

  void Inject(di::Injector& in);

 protected:
  rx::Observable<::Transitions::WantToQuitApplicationSignal> Describe() override;

 private:
  // Not owned, and null until Inject; it must outlive the subscriptions made through Describe.
  rx::IObservable<::Popups::PopupState<Popups::PopupType>>* popupStates = nullptr;
};

}  // namespace Velmora::Scripts::Transitions
