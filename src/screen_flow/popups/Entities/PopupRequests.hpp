#pragma once
// What each game's request streams hand to the popup machine: the popup to open, and why the
// open popup is to close.

#include "screen_flow/popups/Entities/PopupEnums.hpp"

namespace Popups {

template <typename T>
struct WantToShowPopup {
  T CustomInfo{};

  WantToShowPopup() = default;
  explicit WantToShowPopup(T customInfo) : CustomInfo(customInfo) {}

  friend bool operator==(const WantToShowPopup&, const WantToShowPopup&) = default;
};

struct WantToHidePopup {
  PopupClosingReason Reason = PopupClosingReason::NotClosedByUser;

  WantToHidePopup() = default;
  explicit WantToHidePopup(PopupClosingReason reason) : Reason(reason) {}

  friend bool operator==(const WantToHidePopup&, const WantToHidePopup&) = default;
};

}  // namespace Popups
