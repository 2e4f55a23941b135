#pragma once
// How far the popup layer's show or hide animation has gone, and why a popup closed.
// Bit values compared for equality, never masked.

#include "core/text/EnumTraits.hpp"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace Popups {

enum class PopupTransitionState : int32_t {
  Opening = 2,  // the show animation runs
  Closing = 4,  // the hide animation runs
  Opened = 8,   // the popup is fully shown
  Closed = 16,  // nothing is shown
};

// NotClosedByUser is also the reason a popup carries while it opens and while it is open.
// DeclineError exists for the games' rules; the popup machine never produces it.
enum class PopupClosingReason : int32_t {
  NotClosedByUser = 1,
  Accept = 2,
  Decline = 4,
  Close = 8,
  Next = 16,
  Back = 32,
  AcceptError = 64,
  DeclineError = 128,
};

}  // namespace Popups

template <>
struct Common::EnumTraits<Popups::PopupTransitionState> {
  using E = Popups::PopupTransitionState;
  static constexpr std::array<std::pair<E, std::string_view>, 4> names{{
      {E::Opening, "Opening"},
      {E::Closing, "Closing"},
      {E::Opened, "Opened"},
      {E::Closed, "Closed"},
  }};
};

template <>
struct Common::EnumTraits<Popups::PopupClosingReason> {
  using E = Popups::PopupClosingReason;
  static constexpr std::array<std::pair<E, std::string_view>, 8> names{{
      {E::NotClosedByUser, "NotClosedByUser"},
      {E::Accept, "Accept"},
      {E::Decline, "Decline"},
      {E::Close, "Close"},
      {E::Next, "Next"},
      {E::Back, "Back"},
      {E::AcceptError, "AcceptError"},
      {E::DeclineError, "DeclineError"},
  }};
};
