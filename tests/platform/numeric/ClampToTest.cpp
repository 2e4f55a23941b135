// Clamping conversions: every value, including NaN, infinities and the ends of each range, gives a
// defined result of the target type.

#include "platform/numeric/SaturatingMath.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

using numeric::ClampTo;
using numeric::RoundTo;

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr float kFloatMax = std::numeric_limits<float>::max();

TEST(ClampTo, FloatingPointToInt32CutsTheFractionAndStopsAtTheEnds) {
  // The fraction is cut before the ends matter: 2147483647.5 becomes 2147483647 and -2147483648.9
  // becomes -2147483648, both of which still fit. NaN gives 0.
  const struct {
    double value;
    int32_t expected;
  } cases[] = {
      {0.0, 0},
      {2.9, 2},
      {-2.9, -2},
      {2147483647.0, kMax},
      {2147483647.5, kMax},
      {2147483648.0, kMax},  // 2^31: one past the largest
      {1e20, kMax},
      {kInfinity, kMax},
      {-2147483648.0, kMin},
      {-2147483648.9, kMin},
      {-2147483649.0, kMin},
      {-1e20, kMin},
      {-kInfinity, kMin},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ClampTo<int32_t>(c.value), c.expected) << c.value;
}

TEST(ClampTo, AFloatNearTheEndsOfTheRangeConvertsExactlyOrToTheEnd) {
  // 2^31 is the first float past the largest int32; the float just below it is a whole number that fits.
  EXPECT_EQ(ClampTo<int32_t>(2147483648.0f), kMax);
  // Floats between 2^30 and 2^31 lie 128 apart, so the one just below 2^31 is 2147483648 - 128 =
  // 2147483520.
  EXPECT_EQ(ClampTo<int32_t>(std::nextafter(2147483648.0f, 0.0f)), 2147483520);
  EXPECT_EQ(ClampTo<int32_t>(-2147483648.0f), kMin);
  // The largest int64 is about 9.22e18 and the largest uint64 about 1.84e19, so these values lie
  // just outside.
  EXPECT_EQ(ClampTo<int64_t>(9.3e18), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(ClampTo<int64_t>(-9.3e18f), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(ClampTo<uint64_t>(1.9e19f), std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(ClampTo<int16_t>(32767.5f), int16_t{32767});
  EXPECT_EQ(ClampTo<uint8_t>(300.0f), uint8_t{255});
  // Cutting the fraction of -0.5 already gives 0, while -3 is really out of range and stops at 0.
  EXPECT_EQ(ClampTo<uint8_t>(-0.5f), uint8_t{0});
  EXPECT_EQ(ClampTo<uint8_t>(-3.0f), uint8_t{0});
}

TEST(ClampTo, WholeNumbersKeepTheirValueOrStopAtTheEnds) {
  EXPECT_EQ(ClampTo<int32_t>(int64_t{1} << 40), kMax);
  EXPECT_EQ(ClampTo<int32_t>(-(int64_t{1} << 40)), kMin);
  EXPECT_EQ(ClampTo<int32_t>(int64_t{-123}), -123);
  EXPECT_EQ(ClampTo<int32_t>(std::numeric_limits<uint64_t>::max()), kMax);
  // The sign has to be looked at before converting: a plain cast of -1 to uint32 would give
  // 4294967295.
  EXPECT_EQ(ClampTo<uint32_t>(-1), 0u);
  EXPECT_EQ(ClampTo<uint8_t>(int64_t{255}), uint8_t{255});
  EXPECT_EQ(ClampTo<int64_t>(kMin), int64_t{kMin});
}

TEST(ClampTo, FloatingPointToANarrowerFloatStopsAtItsLargestFiniteValue) {
  EXPECT_EQ(ClampTo<float>(1e300), kFloatMax);
  EXPECT_EQ(ClampTo<float>(-1e300), -kFloatMax);
  EXPECT_EQ(ClampTo<float>(kInfinity), kFloatMax);
  EXPECT_EQ(ClampTo<float>(-kInfinity), -kFloatMax);
  // Here source and target are both float, and an infinity still becomes the largest finite value.
  EXPECT_EQ(ClampTo<float>(static_cast<float>(kInfinity)), kFloatMax);
  EXPECT_EQ(ClampTo<double>(static_cast<float>(-kInfinity)), std::numeric_limits<double>::lowest());
  EXPECT_EQ(ClampTo<float>(0.25), 0.25f);
  EXPECT_EQ(ClampTo<float>(std::numeric_limits<double>::quiet_NaN()), 0.0f);
  // Tested by its sign bit because -0.0 == 0.0 holds, so a comparison would not notice a lost
  // sign.
  EXPECT_TRUE(std::signbit(ClampTo<float>(-0.0))) << "a negative zero stays one";
  // 2^40 is a power of two, which a float holds exactly, so nothing is rounded.
  EXPECT_EQ(ClampTo<float>(int64_t{1} << 40), 1099511627776.0f);
}

TEST(ClampTo, BoundsKeepTheResultWithinThemNaNIncluded) {
  // NaN counts as 0, and 0 is then raised to the lower bound of 1.
  EXPECT_EQ(ClampTo<int>(kNaN, 1, 1000), 1);
  EXPECT_EQ(ClampTo<int>(5000.5f, 1, 1000), 1000);
  EXPECT_EQ(ClampTo<int>(-1e30f, 1, 1000), 1);
  EXPECT_EQ(ClampTo<int>(17.8f, 1, 1000), 17);
  EXPECT_EQ(ClampTo<int>(int64_t{1} << 40, -5, 5), 5);
  EXPECT_EQ(ClampTo<float>(3.0, 0.0f, 1.0f), 1.0f);
}

TEST(RoundTo, RoundsHalvesAwayFromZeroThenClampsAsClampToDoes) {
  const struct {
    float value;
    int32_t expected;
  } cases[] = {
      {2.5f, 3},      {-2.5f, -3},   {2.49f, 2},
      {-0.4f, 0},     {254.6f, 255}, {1e10f, kMax},
      {-1e10f, kMin}, {kNaN, 0},     {static_cast<float>(kInfinity), kMax},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundTo<int32_t>(c.value), c.expected) << c.value;
  // 0.5 * 255 is 127.5, a half, which rounds up to 128; cutting the fraction would give 127.
  EXPECT_EQ(RoundTo<uint8_t>(0.5f * 255.0f), uint8_t{128});
  EXPECT_EQ(RoundTo<uint8_t>(2.0f * 255.0f), uint8_t{255});
  // Rounding comes before the bounds: 999.5 becomes 1000, which is still allowed, and 0.4 becomes
  // 0, which is raised to 1.
  EXPECT_EQ(RoundTo<int>(999.5f, 1, 1000), 1000);
  EXPECT_EQ(RoundTo<int>(0.4f, 1, 1000), 1);
  EXPECT_EQ(RoundTo<int>(kNaN, -10, -1), -1) << "NaN counts as 0, then stays within the bounds";
}

}  // namespace
