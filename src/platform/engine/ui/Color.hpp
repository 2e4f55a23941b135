#pragma once
// Color: a linear RGBA colour with components in 0..1, as authored in scene files:
// [r, g, b] or [r, g, b, a] (numbers 0..1), or "#RRGGBB" / "#RRGGBBAA".

#include <cstdint>
#include <string_view>

namespace engine {

class JsonReader;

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
};

}  // namespace engine
