#pragma once
// The popup machine: at most one popup on the single popup layer, moved through
//   Closed -Show-> Opening -Shown-> Opened -Hide-> Closing -Hidden-> Closed
// by the game's show and hide requests and by the layer's animated root ("Popup/AnimationRoot")
// reporting that its animator entered Shown or Hidden. Nothing else moves it and nothing times
// out: a popup stays Opening or Closing until its root reports.
//
// - A show request is taken only while the layer is Closed; otherwise it is lost (no queue).
//   Its origin is the current menu of the menu state at that moment, even during a menu
//   transition (then the menu becoming current; debug builds warn).
// - A hide request is taken only while the popup is Opened, so a popup must be fully shown
//   before anything can close it.
// - A menu transition that begins (menu state Closing) while the popup is Opened closes it with
//   NotClosedByUser; a popup still Opening then finishes opening over the new menu.
// - The animator trigger is set before the new state is published, so a reader of Opening or
//   Closing finds the animation already asked for.
// - Publication is synchronous and re-entrant: a reader that asks for a popup while Closed is
//   being published opens it at once, and its Opening reaches every reader before the readers
//   after it get the earlier Closed. Readers that show the present state read Value().
// A request or animator report that does not fit the state is dropped; debug builds log a
// warning beginning with "Danger !".

#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/engine/Application.hpp"
#include "platform/log/Log.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/animator/ShowHideACDispatcher.hpp"
#include "screen_flow/animator/ShowHideACReceiver.hpp"
#include "screen_flow/popups/Controllers/IPopupController.hpp"
#include "screen_flow/popups/Entities/PopupRequests.hpp"
#include "screen_flow/popups/Entities/PopupState.hpp"
#include "screen_flow/transitions/Contracts/MenuStateContracts.hpp"

#include <string_view>

namespace Popups {

template <typename T>
class PopupController : public Common::Injection::AbstractController,
                        public IPopupController<T>,
                        public rx::IObservable<PopupState<T>> {
 public:
  using Contracts = di::Interfaces<IPopupController<T>, rx::IObservable<PopupState<T>>>;
  using Dispatcher = QX::ShowHideACDispatcher;
  using Receiver = QX::ShowHideACReceiver;

  static constexpr std::string_view AnimationRootId = "Popup/AnimationRoot";

  // Type 0 is no popup of any game: none has been shown yet.
  PopupController()
      : currentPopupState(PopupState<T>(PopupClosingReason::NotClosedByUser, PopupTransitionState::Closed,
                                        Transitions::MenuType::LoadingMenu, T{})) {}

  void Inject(di::Injector& in) {
    in(wantToShowPopupStream);
    in(wantToHidePopupStream);
    in(currentMenuStateController);
    in(popupShowHideACDispatcher, AnimationRootId);
    in(popupShowHideACReceiver, AnimationRootId);
  }

  rx::Subscription Subscribe(rx::ObserverPtr<PopupState<T>> observer) override {
    return currentPopupState.Subscribe(std::move(observer));
  }

  rx::IReadOnlyReactiveProperty<PopupState<T>>& CurrentPopupState() override { return currentPopupState; }

 protected:
  void InitializeController() override {
    using Transitions::MenuState;
    auto menuTransitionBegins =
        rx::Observable<MenuState>(currentMenuStateController->CurrentMenuState())
            .Where([this](const MenuState& menu) {
              return menu.TransitionState == Transitions::TransitionState::Closing &&
                     currentPopupState.Value().TransitionState == PopupTransitionState::Opened;
            })
            .Select([](const MenuState&) { return WantToHidePopup(PopupClosingReason::NotClosedByUser); });
    Disposable.Add(rx::Observable<WantToHidePopup>(*wantToHidePopupStream)
                       .Merge(menuTransitionBegins)
                       .Subscribe([this](const WantToHidePopup& request) { Hide(request.Reason); }));

    Disposable.Add(
        rx::Observable<WantToShowPopup<T>>(*wantToShowPopupStream).Subscribe([this](const WantToShowPopup<T>& request) {
          Show(request.CustomInfo);
        }));

    Disposable.Add(
        rx::Observable<rx::Unit>(popupShowHideACDispatcher->BaseLayerHiddenEnterSubject).Subscribe([this](rx::Unit) {
          Hidden();
        }));
    Disposable.Add(
        rx::Observable<rx::Unit>(popupShowHideACDispatcher->BaseLayerShownEnterSubject).Subscribe([this](rx::Unit) {
          Shown();
        }));
  }

 private:
  static void Warn(std::string_view text) {
    if (engine::Application::IsDebugBuild()) logging::Warning("{}", text);
  }

  void Show(T type) {
    const Transitions::MenuState menu = currentMenuStateController->CurrentMenuState().Value();
    if (menu.TransitionState != Transitions::TransitionState::Done)
      Warn("Danger ! Trying to open Popup while in menu transition !");
    if (currentPopupState.Value().TransitionState != PopupTransitionState::Closed) return;
    const Transitions::MenuType origin = menu.Current;
    popupShowHideACReceiver->ShowSet();
    currentPopupState.SetValue(
        PopupState<T>(PopupClosingReason::NotClosedByUser, PopupTransitionState::Opening, origin, type));
  }

  void Hide(PopupClosingReason reason) {
    const PopupState<T> state = currentPopupState.Value();
    if (state.TransitionState != PopupTransitionState::Opened) {
      Warn("Danger ! Trying to hide Popup while it is not opened !");
      return;
    }
    popupShowHideACReceiver->HideSet();
    currentPopupState.SetValue(
        PopupState<T>(reason, PopupTransitionState::Closing, state.OriginMenu, state.CustomInfo));
  }

  void Shown() {
    const PopupState<T> state = currentPopupState.Value();
    if (state.TransitionState != PopupTransitionState::Opening) {
      Warn("Danger ! Animator in Shown State while popup was not in Opening state !");
      return;
    }
    logging::Info("Popup {} shown", Common::ToText(state.CustomInfo));
    currentPopupState.SetValue(
        PopupState<T>(state.ClosingReason, PopupTransitionState::Opened, state.OriginMenu, state.CustomInfo));
  }

  void Hidden() {
    const PopupState<T> state = currentPopupState.Value();
    if (state.TransitionState != PopupTransitionState::Closing) {
      Warn("Danger ! Animator in hidden state while Popup was not in closing state !");
      return;
    }
    logging::Info("Popup {} closed ({})", Common::ToText(state.CustomInfo), Common::EnumName(state.ClosingReason));
    currentPopupState.SetValue(
        PopupState<T>(state.ClosingReason, PopupTransitionState::Closed, state.OriginMenu, state.CustomInfo));
  }

  rx::ReactiveProperty<PopupState<T>> currentPopupState;
  rx::IObservable<WantToShowPopup<T>>* wantToShowPopupStream = nullptr;
  rx::IObservable<WantToHidePopup>* wantToHidePopupStream = nullptr;
  Transitions::ICurrentMenuStateController* currentMenuStateController = nullptr;
  Dispatcher* popupShowHideACDispatcher = nullptr;
  Receiver* popupShowHideACReceiver = nullptr;
};

}  // namespace Popups
