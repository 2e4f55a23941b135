#pragma once

namespace Transitions {

// Quitting the application has been confirmed.
struct WantToQuitApplicationSignal {
  friend bool operator==(const WantToQuitApplicationSignal&, const WantToQuitApplicationSignal&) = default;
};

}  // namespace Transitions
