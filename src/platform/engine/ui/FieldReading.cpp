/*
 * Checks and converts JSON fields, reporting what is wrong by exception. Check looks only at the
 * names, while the Read template picks a ReadValue overload by the type of its output and puts the
 * field's name before the message.
 */
#include "platform/engine/ui/FieldReading.hpp"

#include <cmath>
#include <limits>

namespace engine::ui_fields {

void Check(const nlohmann::json& fields, std::initializer_list<std::string_view> known) {
  // Null stands for no fields, which Read also accepts by doing nothing.
  if (fields.is_null()) return;
  if (!fields.is_object()) throw std::invalid_argument("the fields must be an object");
  for (const auto& item : fields.items()) {
    bool found = false;
    for (std::string_view name : known) found = found || name == item.key();
    if (!found) throw std::invalid_argument("unknown field \"" + item.key() + "\"");
  }
}

void ReadValue(const nlohmann::json& value, glm::vec2& out) {
  // The size is tested before the indexing, which has no bounds check on a const array.
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
    throw std::invalid_argument("expected [x, y]");
  out = {value[0].get<float>(), value[1].get<float>()};
}

void ReadValue(const nlohmann::json& value, Color& out) { out = Color::FromJson(value); }

void ReadValue(const nlohmann::json& value, std::string& out) {
  if (!value.is_string()) throw std::invalid_argument("expected a string");
  out = value.get<std::string>();
}

void ReadValue(const nlohmann::json& value, bool& out) {
  if (!value.is_boolean()) throw std::invalid_argument("expected true or false");
  out = value.get<bool>();
}

void ReadValue(const nlohmann::json& value, float& out) {
  if (!value.is_number()) throw std::invalid_argument("expected a number");
  out = value.get<float>();
  // Tested after the narrowing to float, so 1e300, finite as a double, is refused as well.
  if (!std::isfinite(out)) throw std::invalid_argument("expected a finite number");
}

void ReadValue(const nlohmann::json& value, int32_t& out) {
  // A number written as 3.0 is stored as floating point and is refused here.
  if (!value.is_number_integer()) throw std::invalid_argument("expected a whole number");
  // Taken as 64 bits first, so that 3000000000 reaches the range check instead of being cut to 32
  // bits.
  auto v = value.get<int64_t>();
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    throw std::invalid_argument("out of range");
  out = static_cast<int32_t>(v);
}

}  // namespace engine::ui_fields
