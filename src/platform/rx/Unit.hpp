#pragma once

namespace rx {

// The empty value of streams that only signal that something happened.
struct Unit {
  friend constexpr bool operator==(Unit, Unit) { return true; }
};

inline constexpr Unit unit{};

}  // namespace rx
