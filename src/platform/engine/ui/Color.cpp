#include "platform/engine/ui/Color.hpp"

#include "platform/engine/JsonReader.hpp"
#include "platform/numeric/SaturatingMath.hpp"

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

Color Color::Read(const JsonReader& value) {
  const nlohmann::json& json = value.Json();
  if (json.is_array() && (json.size() == 3 || json.size() == 4)) {
    Color c;
    float* parts[4] = {&c.r, &c.g, &c.b, &c.a};
    const std::vector<JsonReader> items = value.Elements();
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
        parts[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      if (digits) return {parts[0], parts[1], parts[2], parts[3]};
    }
  }
  value.Fail("expected a colour, [r, g, b(, a)] or \"#RRGGBB(AA)\"");
}

}  // namespace engine
