// The easing curves at points whose values are known in closed form.

#include "platform/engine/tween/Ease.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Checks EaseValue in two ways: a table pairs a curve and a progress value with the result worked
// out by hand, and a loop then tests both ends of every curve from Linear to InOutBounce.
struct EasePoint {
  Ease ease;
  float t;
  float expected;
};

const double kPi = std::acos(-1.0);
// In-sine is 1 - cos(t * pi / 2), about 0.2929 at t = 0.5; out-sine is sin(t * pi / 2), about
// 0.7071.
const float kInSineHalf = static_cast<float>(1.0 - std::cos(kPi / 4.0));
const float kOutSineHalf = static_cast<float>(std::sin(kPi / 4.0));

class EaseAt : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EaseAt, MatchesTheCurve) {
  const EasePoint& p = GetParam();
  EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 1e-5f) << static_cast<int>(p.ease) << " at " << p.t;
}

INSTANTIATE_TEST_SUITE_P(
    KnownPoints, EaseAt,
    ::testing::Values(EasePoint{Ease::Linear, 0.3f, 0.3f}, EasePoint{Ease::InSine, 0.5f, kInSineHalf},
                      EasePoint{Ease::OutSine, 0.5f, kOutSineHalf},
                      EasePoint{Ease::InOutSine, 0.25f, kInSineHalf / 2.0f}, EasePoint{Ease::InOutSine, 0.5f, 0.5f},
                      EasePoint{Ease::InQuad, 0.5f, 0.25f}, EasePoint{Ease::OutQuad, 0.5f, 0.75f},
                      EasePoint{Ease::InOutQuad, 0.25f, 0.125f}, EasePoint{Ease::InCubic, 0.5f, 0.125f},
                      EasePoint{Ease::OutCubic, 0.5f, 0.875f}, EasePoint{Ease::InOutCubic, 0.25f, 0.0625f},
                      EasePoint{Ease::InQuint, 0.5f, 0.03125f}, EasePoint{Ease::OutQuint, 0.5f, 0.96875f},
                      EasePoint{Ease::InOutQuint, 0.25f, 0.015625f},
                      // Back overshoots with the usual constant 1.70158.
                      EasePoint{Ease::InBack, 0.5f, -0.0876975f}, EasePoint{Ease::OutBack, 0.5f, 1.0876975f},
                      EasePoint{Ease::InOutBack, 0.25f, -0.0996818f},
                      // Progress outside 0..1 is clamped.
                      EasePoint{Ease::OutQuad, -1.0f, 0.0f}, EasePoint{Ease::InBack, 2.0f, 1.0f},
                      EasePoint{Ease::InQuad, NAN, 0.0f}));

// Relies on the enumerators being consecutive; one added after InOutBounce is not covered. The
// comparison is exact, with no tolerance.
TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (int32_t e = static_cast<int32_t>(Ease::Linear); e <= static_cast<int32_t>(Ease::InOutBounce); ++e) {
    EXPECT_EQ(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f) << e;
    EXPECT_EQ(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f) << e;
  }
}

}  // namespace
}  // namespace engine
