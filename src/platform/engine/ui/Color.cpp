#include "platform/engine/ui/Color.hpp"

#include "platform/numeric/SaturatingMath.hpp"

#include <stdexcept>
#include <string>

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

Color Color::FromJson(const nlohmann::json& value) {
  if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
    Color c;
    float* parts[4] = {&c.r, &c.g, &c.b, &c.a};
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (!value[i].is_number()) throw std::invalid_argument("a colour component must be a number");
      *parts[i] = value[i].get<float>();
    }
    return c;
  }
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
      float parts[4] = {1.0f, 1.0f, 1.0f, 1.0f};
      for (std::size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        int hi = HexDigit(text[i]);
        int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) throw std::invalid_argument("bad colour \"" + text + "\"");
        parts[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      return {parts[0], parts[1], parts[2], parts[3]};
    }
    throw std::invalid_argument("bad colour \"" + text + "\"");
  }
  throw std::invalid_argument("a colour is [r, g, b(, a)] or \"#RRGGBB(AA)\"");
}

}  // namespace engine
