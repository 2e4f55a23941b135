#pragma once
// What the rendering tests share: the flat colours their frames are built of, and a comparison
// of a read-back pixel with the colour expected there (within the rounding of 8-bit channels).

#include "platform/engine/ui/Color.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::testing {

inline const Color kBlue{0, 0, 1, 1};
inline const Color kRed{1, 0, 0, 1};
inline const Color kGreen{0, 1, 0, 1};
inline const Color kYellow{1, 1, 0, 1};
inline const Color kWhite{1, 1, 1, 1};

// Alpha is left out: a surface pixel is always opaque once the frame is drawn.
inline ::testing::AssertionResult Close(const Color& actual, const Color& expected, float tolerance = 0.02f) {
  auto near = [tolerance](float a, float b) { return std::abs(a - b) < tolerance; };
  if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b << "), expected ("
                                       << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

}  // namespace engine::testing
