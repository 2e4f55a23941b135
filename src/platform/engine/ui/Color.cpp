/*
 * Turns authored JSON values into colours and converts colours to bytes and to and from hue,
 * saturation and value. The two hue conversions share one layout: the circle is cut into sixths,
 * with red at 0, green at 2 and blue at 4. NaN becomes 0 before any clamping, because std::clamp
 * would pass it through.
 */
#include "platform/engine/ui/Color.hpp"

#include "platform/engine/JsonReader.hpp"
#include "platform/numeric/SaturatingMath.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

uint8_t Color::ToByte(float value) { return numeric::RoundTo<uint8_t>(value * 255.0f); }

Hsv Color::ToHsv(const Color& color) {
  auto unit = [](float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); };
  const float r = unit(color.r), g = unit(color.g), b = unit(color.b);
  const float high = std::max({r, g, b});
  const float spread = high - std::min({r, g, b});
  Hsv hsv;
  hsv.v = high;
  // Black has no highest component to divide by, so its saturation is set to 0.
  hsv.s = high > 0.0f ? spread / high : 0.0f;
  // A grey leaves here with hue 0, before the divisions by a zero spread.
  if (spread <= 0.0f) return hsv;
  float sixths = 0.0f;  // the hue in sixths of the circle
  if (high == r)
    sixths = (g - b) / spread;
  else if (high == g)
    sixths = 2.0f + (b - r) / spread;
  else
    sixths = 4.0f + (r - g) / spread;
  hsv.h = sixths / 6.0f;
  // Hues between magenta and red come out negative: (1, 0, 0.5) gives -0.5 sixths, about -0.083,
  // which wraps to 0.917.
  if (hsv.h < 0.0f) hsv.h += 1.0f;
  return hsv;
}

Color Color::FromHsv(const Hsv& hsv, float alpha) {
  float h = std::isfinite(hsv.h) ? hsv.h - std::floor(hsv.h) : 0.0f;
  if (h >= 1.0f) h = 0.0f;  // a hair below a whole number rounds up to it
  const float s = std::isnan(hsv.s) ? 0.0f : std::clamp(hsv.s, 0.0f, 1.0f);
  const float v = std::isnan(hsv.v) ? 0.0f : std::clamp(hsv.v, 0.0f, 1.0f);
  const float sixths = h * 6.0f;
  const int sector = std::min(5, static_cast<int>(sixths));
  // The position inside the sector. Hue 0.25 is 1.5 sixths: sector 1, f 0.5, so full saturation
  // and value give (0.5, 1, 0).
  const float f = sixths - static_cast<float>(sector);
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  switch (sector) {
    case 0:
      return {v, t, p, alpha};
    case 1:
      return {q, v, p, alpha};
    case 2:
      return {p, v, t, alpha};
    case 3:
      return {p, q, v, alpha};
    case 4:
      return {t, p, v, alpha};
    default:
      return {v, p, q, alpha};
  }
}

Color Color::Read(const JsonReader& value) {
  const nlohmann::json& json = value.Json();
  if (json.is_array() && (json.size() == 3 || json.size() == 4)) {
    Color c;
    float* parts[4] = {&c.r, &c.g, &c.b, &c.a};
    const std::vector<JsonReader> items = value.Elements();
    // Three elements leave the alpha at its default of 1.
    for (std::size_t i = 0; i < items.size(); ++i) *parts[i] = items[i].Float();
    return c;
  }
  if (json.is_string()) {
    const std::string& text = json.get_ref<const std::string&>();
    if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
      float parts[4] = {1.0f, 1.0f, 1.0f, 1.0f};
      bool digits = true;
      for (std::size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        digits = digits && hi >= 0 && lo >= 0;
        // A bad digit makes this number meaningless, but digits is then false and the parts are
        // dropped. "80" gives 128 / 255, about 0.502.
        parts[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      if (digits) return {parts[0], parts[1], parts[2], parts[3]};
    }
  }
  value.Fail("expected a colour, [r, g, b(, a)] or \"#RRGGBB(AA)\"");
}

}  // namespace engine
