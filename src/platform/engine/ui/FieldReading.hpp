#pragma once
// Helpers for the ReadFields of the interface components: unknown field names and values of
// the wrong form are errors that name the field.

#include "platform/engine/ui/Color.hpp"

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine::ui_fields {

// Throws std::invalid_argument when `fields` is neither null nor an object, or has a name
// outside `known`.
void Check(const nlohmann::json& fields, std::initializer_list<std::string_view> known);

void ReadValue(const nlohmann::json& value, glm::vec2& out);
void ReadValue(const nlohmann::json& value, Color& out);
void ReadValue(const nlohmann::json& value, std::string& out);
void ReadValue(const nlohmann::json& value, bool& out);
void ReadValue(const nlohmann::json& value, float& out);
void ReadValue(const nlohmann::json& value, int32_t& out);

// Reads fields[name] into `out` when present.
template <typename T>
void Read(const nlohmann::json& fields, const char* name, T& out) {
  if (!fields.is_object()) return;
  auto it = fields.find(name);
  if (it == fields.end()) return;
  try {
    ReadValue(*it, out);
  } catch (const std::exception& e) {
    throw std::invalid_argument(std::string("field \"") + name + "\": " + e.what());
  }
}

}  // namespace engine::ui_fields
