#pragma once
// Color: a linear RGBA colour with components in 0..1, as authored in scene files:
// [r, g, b] or [r, g, b, a] (numbers 0..1), or "#RRGGBB" / "#RRGGBBAA".
//
// Hue, saturation and value (ToHsv, FromHsv) are each in 0..1; a grey has hue 0, black also
// saturation 0. A hue outside 0..1 wraps round (1.25 is 0.25), so a hue can be advanced freely.

#include <cstdint>
#include <string_view>

namespace engine {

class JsonReader;

struct Hsv {
  float h = 0.0f;
  float s = 0.0f;
  float v = 0.0f;
};

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  bool operator==(const Color&) const = default;
  // A component as a byte, clamped (NaN reads as 0).
  static uint8_t ToByte(float value);
  // Reads an authored colour (JsonReadError for a value of another form).
  static Color Read(const JsonReader& value);

  // The hue, saturation and value of r, g, b (clamped to 0..1 first; alpha is not used).
  static Hsv ToHsv(const Color& color);
  // The colour of a hue (wrapped into 0..1), saturation and value (clamped to 0..1), with `alpha`.
  static Color FromHsv(const Hsv& hsv, float alpha = 1.0f);
};

}  // namespace engine
