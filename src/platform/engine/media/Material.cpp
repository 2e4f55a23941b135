/*
 * Keeps set values and defaults in separate maps, so a read tries the set value, then the default,
 * then a fixed fallback, and a reset only has to empty the first pair.
 */
#include "platform/engine/media/Material.hpp"

namespace engine {
namespace {

template <typename Map, typename Value>
void Put(Map& map, std::string_view key, const Value& value) {
  // The maps compare with std::less<>, so the lookup works on the string_view directly and a
  // std::string is built only for a new key.
  if (auto it = map.find(key); it != map.end())
    it->second = value;
  else
    map.emplace(std::string(key), value);
}

}  // namespace

void Material::SetFloat(std::string_view property, float value) { Put(floats_, property, value); }

float Material::GetFloat(std::string_view property) const {
  // With a default of 0.5 and a set value of 0.2 this gives 0.2; after ResetToDefaults it gives
  // 0.5.
  if (auto it = floats_.find(property); it != floats_.end()) return it->second;
  if (auto it = defaultFloats_.find(property); it != defaultFloats_.end()) return it->second;
  return 0.0f;
}

bool Material::HasFloat(std::string_view property) const {
  // A default alone is enough; false means GetFloat would return its fallback 0.
  return floats_.find(property) != floats_.end() || defaultFloats_.find(property) != defaultFloats_.end();
}

void Material::SetColor(std::string_view property, const glm::vec4& color) { Put(colors_, property, color); }

glm::vec4 Material::GetColor(std::string_view property) const {
  if (auto it = colors_.find(property); it != colors_.end()) return it->second;
  if (auto it = defaultColors_.find(property); it != defaultColors_.end()) return it->second;
  return glm::vec4(1.0f);
}

bool Material::HasColor(std::string_view property) const {
  return colors_.find(property) != colors_.end() || defaultColors_.find(property) != defaultColors_.end();
}

void Material::SetDefaultFloat(std::string_view property, float value) { Put(defaultFloats_, property, value); }
void Material::SetDefaultColor(std::string_view property, const glm::vec4& color) {
  Put(defaultColors_, property, color);
}

void Material::ResetToDefaults() {
  floats_.clear();
  colors_.clear();
}

}  // namespace engine
