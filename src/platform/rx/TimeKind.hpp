#pragma once

#include <cstdint>

namespace rx {

// The clock a time operator runs on: game time stops while the time scale is 0, real time
// does not.
enum class TimeKind : int32_t { Game = 0, Real = 1 };

}  // namespace rx
