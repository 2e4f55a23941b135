#pragma once

#include <cstdint>

namespace AdinCube {

// The consent instruction given to the ad service.
enum class AdinCubeConsentAction : int32_t { Accept = 2, Decline = 4, Ask = 8 };

}  // namespace AdinCube
