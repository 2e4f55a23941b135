// Colour comparison with a tolerance.

#include "core/utils/ColorExtension.hpp"

#include <gtest/gtest.h>
#include <glm/vec4.hpp>

#include <limits>

namespace {

using Common::Component::ColorExtension;

// The first check looks at red, green and blue only, the second at alpha too. Each channel is
// judged on its own, so 0.2 apart in both green and alpha still passes at 0.25; the differences
// are not added up.
TEST(ColorExtension, ChannelsMustDifferByLessThanThePrecision) {
  // Any comparison with NaN is false, so a NaN channel never counts as closer than the precision,
  // not even to another NaN.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    glm::vec4 source, compare;
    float precision;
    bool sameColor, sameColorAndAlpha;
  } cases[] = {
      {{0.5f, 0.5f, 0.5f, 1.0f}, {0.52f, 0.5f, 0.5f, 1.0f}, 0.01f, false, false},  // red 0.02 apart
      {{0.5f, 0.5f, 0.5f, 1.0f}, {0.505f, 0.5f, 0.5f, 0.0f}, 0.01f, true, false},  // alpha ignored by the first
      {{0.5f, 0.5f, 0.5f, 1.0f}, {0.5f, 0.5f, 0.5f, 0.995f}, 0.01f, true, true},
      {{0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.25f, 0.0f}, 0.25f, false, false},  // strictly below
      {{0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.2f, 0.0f, 0.2f}, 0.25f, true, true},
      {{nan, 0.0f, 0.0f, 0.0f}, {nan, 0.0f, 0.0f, 0.0f}, 0.25f, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ColorExtension::IsSameColor(c.source, c.compare, c.precision), c.sameColor);
    EXPECT_EQ(ColorExtension::IsSameColorAndAlpha(c.source, c.compare, c.precision), c.sameColorAndAlpha);
  }
  // The default precision is 0.01.
  EXPECT_FALSE(ColorExtension::IsSameColor(glm::vec4(0.5f, 0, 0, 1), glm::vec4(0.52f, 0, 0, 1)));
  // Red is 0.005 apart, within the default, while alpha goes from 1 to 0 and makes the same pair
  // fail below.
  EXPECT_TRUE(ColorExtension::IsSameColor(glm::vec4(0.5f, 0, 0, 1), glm::vec4(0.505f, 0, 0, 0)));
  EXPECT_FALSE(ColorExtension::IsSameColorAndAlpha(glm::vec4(0.5f, 0, 0, 1), glm::vec4(0.505f, 0, 0, 0)));
}

}  // namespace
