#pragma once
// Colour comparison with a tolerance, for any colour of four float channels named r, g, b, a
// (glm::vec4 and the engine's colours alike).
//
// - IsSameColor: the red, green and blue differences are each strictly below `precision`;
//   alpha is not compared.
// - IsSameColorAndAlpha: IsSameColor, and the alpha difference strictly below `precision`.
// A NaN channel is never the same as anything.

#include <cmath>

namespace Common::Component {

template <typename C>
concept FourChannelColor = requires(const C& color) {
  static_cast<float>(color.r);
  static_cast<float>(color.g);
  static_cast<float>(color.b);
  static_cast<float>(color.a);
};

struct ColorExtension {
  static constexpr float kDefaultPrecision = 0.01f;

  template <FourChannelColor C>
  static bool IsSameColor(const C& source, const C& compare, float precision = kDefaultPrecision) {
    return Near(source.r, compare.r, precision) && Near(source.g, compare.g, precision) &&
           Near(source.b, compare.b, precision);
  }

  template <FourChannelColor C>
  static bool IsSameColorAndAlpha(const C& source, const C& compare, float precision = kDefaultPrecision) {
    return IsSameColor(source, compare, precision) && Near(source.a, compare.a, precision);
  }

 private:
  static bool Near(float a, float b, float precision) { return std::fabs(a - b) < precision; }
};

}  // namespace Common::Component
