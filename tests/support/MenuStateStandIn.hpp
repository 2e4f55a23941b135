#pragma once
// A stand-in for the menu state machine, for the features that follow the current menu: it is
// both the current-state stream (the state on subscription, then each change) and the
// controller's read-only property, and the test sets the state.

#include "platform/rx/Rx.hpp"
#include "screen_flow/transitions/Contracts/MenuStateContracts.hpp"

#include <utility>

namespace menu_test {

struct MenuStateStandIn : Transitions::ICurrentMenuStateStream, Transitions::ICurrentMenuStateController {
  explicit MenuStateStandIn(const Transitions::MenuState& start) : state{start} {}

  rx::ReactiveProperty<Transitions::MenuState> state;

  rx::Subscription Subscribe(rx::ObserverPtr<Transitions::MenuState> o) override {
    return state.Subscribe(std::move(o));
  }
  rx::IReadOnlyReactiveProperty<Transitions::MenuState>& CurrentMenuState() override { return state; }

  void Set(Transitions::MenuType previous, Transitions::MenuType current, Transitions::TransitionState transition) {
    state.SetValue(Transitions::MenuState(previous, current, transition, false));
  }
  // A whole move to `current`: hide the old menu, show the new one, done.
  void MoveTo(Transitions::MenuType current) {
    const Transitions::MenuType previous = state.Value().Current;
    Set(previous, current, Transitions::TransitionState::Closing);
    Set(previous, current, Transitions::TransitionState::Opening);
    Set(previous, current, Transitions::TransitionState::Done);
  }
};

}  // namespace menu_test
