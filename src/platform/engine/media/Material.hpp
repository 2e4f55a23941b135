#pragma once
// Material: named float and colour properties for the renderer ("_Color", "_Alpha", ...).
// A property never set reads as its default: the one given when the material was made, else
// 0 for floats and opaque white for colours. Colours are RGBA in 0..1.

#include <glm/vec4.hpp>

#include <map>
#include <string>
#include <string_view>

namespace engine {

class Material {
 public:
  Material() = default;
  explicit Material(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }

  void SetFloat(std::string_view property, float value);
  float GetFloat(std::string_view property) const;
  bool HasFloat(std::string_view property) const;
  void SetColor(std::string_view property, const glm::vec4& color);
  glm::vec4 GetColor(std::string_view property) const;
  bool HasColor(std::string_view property) const;

  // What a property reads as until it is set (also after ResetToDefaults).
  void SetDefaultFloat(std::string_view property, float value);
  void SetDefaultColor(std::string_view property, const glm::vec4& color);
  void ResetToDefaults();

 private:
  std::string name_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, glm::vec4, std::less<>> colors_;
  std::map<std::string, float, std::less<>> defaultFloats_;
  std::map<std::string, glm::vec4, std::less<>> defaultColors_;
};

}  // namespace engine
