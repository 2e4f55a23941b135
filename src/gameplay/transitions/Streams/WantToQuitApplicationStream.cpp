/*
 * Filters the popup state notifications down to an accepted quit and turns each match into an
 * empty signal.
 */
#include "gameplay/transitions/Streams/WantToQuitApplicationStream.hpp"

namespace Velmora::Scripts::Transitions {

using State = ::Popups::PopupState<Popups::PopupType>;

void WantToQuitApplicationStream::Inject(di::Injector& in) { in(popupStates); }

rx::Observable<::Transitions::WantToQuitApplicationSignal> WantToQuitApplicationStream::Describe() {
  return rx::Observable<State>(*popupStates)
      .Where([](const State& state) {
        // All three must hold in the same state; without the Closed test, a state published
        // earlier in the closing with the same reason would also pass.
        return state.CustomInfo == Popups::PopupType::ApplicationQuit &&
               state.ClosingReason == ::Popups::PopupClosingReason::Accept &&
               state.TransitionState == ::Popups::PopupTransitionState::Closed;
      })
      .Select([](const State&) { return ::Transitions::WantToQuitApplicationSignal{}; });
}

}  // namespace Velmora::Scripts::Transitions
