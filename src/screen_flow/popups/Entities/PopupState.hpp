#pragma once
// The popup layer's shared state: why the last popup closed (NotClosedByUser while one opens or
// is open), how far its animation has gone, the menu that was current when it was asked to open,
// and the game's popup type. A closed state keeps the type, origin and reason of the popup that
// just closed, so "popup X closed with reason R" is one published state.

#include "core/text/EnumTraits.hpp"
#include "core/text/ToText.hpp"
#include "screen_flow/popups/Entities/PopupEnums.hpp"
#include "screen_flow/transitions/Models/MenuEnums.hpp"

#include <string>

namespace Popups {

template <typename T>
struct PopupState {
  PopupClosingReason ClosingReason = PopupClosingReason::NotClosedByUser;
  PopupTransitionState TransitionState = PopupTransitionState::Closed;
  Transitions::MenuType OriginMenu = Transitions::MenuType::LoadingMenu;
  T CustomInfo{};

  constexpr PopupState() = default;
  constexpr PopupState(PopupClosingReason closingReason, PopupTransitionState transitionState,
                       Transitions::MenuType originMenu, T customInfo) noexcept
      : ClosingReason(closingReason),
        TransitionState(transitionState),
        OriginMenu(originMenu),
        CustomInfo(customInfo) {}

  friend bool operator==(const PopupState&, const PopupState&) = default;

  // "From {origin}, custom info {type}, transition state {state}, closing reason {reason}"; a
  // popup type without a name (0 before any popup was shown) prints as its number.
  std::string ToString() const {
    return "From " + Common::EnumName(OriginMenu) + ", custom info " + Common::ToText(CustomInfo) +
           ", transition state " + Common::EnumName(TransitionState) + ", closing reason " +
           Common::EnumName(ClosingReason);
  }
};

}  // namespace Popups
