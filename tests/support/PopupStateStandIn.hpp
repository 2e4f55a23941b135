#pragma once
// The popup layer's state for the features that read it, set by the test: the popup
// controller's read-only property (Value at once) and the observable of the popup state (the
// state on subscription, then each change), both over one reactive property.
//
//   PopupStateStandIn<PopupType> popups;
//   c.BindInstance(popups, PopupStateStandIn<PopupType>::Contracts{});
//   popups.Set(PopupClosingReason::Accept, PopupTransitionState::Closed, PopupType::ApplicationQuit);

#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/popups/Controllers/IPopupController.hpp"
#include "screen_flow/popups/Entities/PopupState.hpp"

#include <utility>

namespace testing_support {

template <typename T>
struct PopupStateStandIn final : ::Popups::IPopupController<T>, rx::IObservable<::Popups::PopupState<T>> {
  using State = ::Popups::PopupState<T>;
  using Contracts = di::Interfaces<::Popups::IPopupController<T>, rx::IObservable<State>>;

  rx::ReactiveProperty<State> state{State()};

  rx::IReadOnlyReactiveProperty<State>& CurrentPopupState() override { return state; }
  rx::Subscription Subscribe(rx::ObserverPtr<State> o) override { return state.Subscribe(std::move(o)); }

  void Set(::Popups::PopupClosingReason reason, ::Popups::PopupTransitionState transition, T popup,
           Transitions::MenuType origin = Transitions::MenuType::LoadingMenu) {
    state.SetValue(State(reason, transition, origin, popup));
  }
};

}  // namespace testing_support
