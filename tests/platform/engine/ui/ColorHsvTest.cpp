// Colours to hue, saturation and value and back, with hues that wrap round.

#include "platform/engine/ui/Color.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace engine {
namespace {

TEST(ColorHsv, ConvertsBothWaysAndWrapsTheHue) {
  struct Case {
    Color rgb;
    Hsv hsv;
  };
  // Hue is a fraction of a full turn, with the pure and mixed colours a sixth apart. {1, 0, 0.5}
  // lies half a sixth before red, at -1/12, which wraps to 11/12. Greys have no hue and black has
  // no value to divide by; both must give zeros, not NaN.
  const std::vector<Case> cases{
      {{1, 0, 0, 1}, {0.0f, 1.0f, 1.0f}},
      {{1, 1, 0, 1}, {1.0f / 6.0f, 1.0f, 1.0f}},
      {{0, 1, 0, 1}, {2.0f / 6.0f, 1.0f, 1.0f}},
      {{0, 1, 1, 1}, {3.0f / 6.0f, 1.0f, 1.0f}},
      {{0, 0, 1, 1}, {4.0f / 6.0f, 1.0f, 1.0f}},
      {{1, 0, 1, 1}, {5.0f / 6.0f, 1.0f, 1.0f}},
      {{1, 0, 0.5f, 1}, {11.0f / 12.0f, 1.0f, 1.0f}},
      {{0.5f, 0.25f, 0.25f, 1}, {0.0f, 0.5f, 0.5f}},
      {{0.4f, 0.4f, 0.4f, 1}, {0.0f, 0.0f, 0.4f}},
      {{0, 0, 0, 1}, {0.0f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    const Hsv hsv = Color::ToHsv(c.rgb);
    EXPECT_NEAR(hsv.h, c.hsv.h, 1e-5f) << c.rgb.r << "," << c.rgb.g << "," << c.rgb.b;
    EXPECT_NEAR(hsv.s, c.hsv.s, 1e-5f);
    EXPECT_NEAR(hsv.v, c.hsv.v, 1e-5f);
    // Hsv carries no alpha, so it is passed separately. The inputs all have alpha 1, so 0.25 can
    // come only from this argument.
    const Color back = Color::FromHsv(hsv, 0.25f);
    EXPECT_NEAR(back.r, c.rgb.r, 1e-5f);
    EXPECT_NEAR(back.g, c.rgb.g, 1e-5f);
    EXPECT_NEAR(back.b, c.rgb.b, 1e-5f);
    EXPECT_EQ(back.a, 0.25f);
  }
  // Whole turns drop out: 1 + 2/6 is the green of 2/6, and -2/6 is the blue of 4/6. A NaN hue
  // counts as 0, red.
  const struct {
    float hue;
    Color expected;
  } wraps[]{{1.0f, {1, 0, 0, 1}},
            {1.0f + 2.0f / 6.0f, {0, 1, 0, 1}},
            {-2.0f / 6.0f, {0, 0, 1, 1}},
            {std::numeric_limits<float>::quiet_NaN(), {1, 0, 0, 1}}};
  for (const auto& w : wraps) {
    const Color c = Color::FromHsv({w.hue, 1.0f, 1.0f});
    EXPECT_NEAR(c.r, w.expected.r, 1e-5f) << w.hue;
    EXPECT_NEAR(c.g, w.expected.g, 1e-5f) << w.hue;
    EXPECT_NEAR(c.b, w.expected.b, 1e-5f) << w.hue;
  }
}

}  // namespace
}  // namespace engine
