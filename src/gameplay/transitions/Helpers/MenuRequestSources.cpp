/*
 * Stateless builders for the streams that the menu streams merge. Each returns a filter or a map
 * over its source, so the gate and the popup state are read as an event passes through, not when
 * the stream is built.
 */
#include "gameplay/transitions/Helpers/MenuRequestSources.hpp"

#include "gameplay/ads/Contracts/IInterstitialAllowedService.hpp"

namespace Velmora::Scripts::Transitions {

using State = ::Popups::PopupState<Popups::PopupType>;

rx::Observable<MenuRequestSources::Parameters> MenuRequestSources::AskingTheGate(const rx::Observable<rx::Unit>& events,
                                                                                 Ad::IInterstitialAllowedService& gate,
                                                                                 std::string_view key) {
  // The lambda keeps this pointer, not a copy of the gate, so the gate must outlive the stream.
  Ad::IInterstitialAllowedService* allowed = &gate;
  return events.Select([allowed, key](rx::Unit) { return Parameters(allowed->CanShowInterstitialWithConfigKey(key)); });
}

rx::Observable<rx::Unit> MenuRequestSources::PopupClosed(PopupController& popups, Popups::PopupType popup) {
  return rx::Observable<State>(popups.CurrentPopupState())
      .Where([popup](const State& state) {
        // Both tests are needed: the same popup also reports its other transition states, and
        // another popup can reach Closed too.
        return state.CustomInfo == popup && state.TransitionState == ::Popups::PopupTransitionState::Closed;
      })
      .Select([](const State&) { return rx::Unit{}; });
}

bool MenuRequestSources::NoPopup(PopupController& popups) {
  return popups.CurrentPopupState().Value().TransitionState == ::Popups::PopupTransitionState::Closed;
}

}  // namespace Velmora::Scripts::Transitions
