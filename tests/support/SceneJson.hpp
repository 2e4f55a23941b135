#pragma once
// Scene objects and components written in a few words, for tests that build a board in JSON:
//   SceneObject("Hex0", {SceneComponent("Velmora.CheeseScript", fields, true)}, children, {1, 0, 2})
// "contracts" binds the component under its contracts.

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <string>
#include <utility>

namespace testing_support {

inline nlohmann::json SceneComponent(const std::string& type, nlohmann::json fields = nlohmann::json::object(),
                                     bool contracts = false) {
  nlohmann::json c = {{"type", type}, {"fields", std::move(fields)}};
  if (contracts) c["contracts"] = true;
  return c;
}

inline nlohmann::json SceneObject(const std::string& name, nlohmann::json components = nlohmann::json::array(),
                                  nlohmann::json children = nlohmann::json::array(),
                                  glm::vec3 position = glm::vec3(0.0f)) {
  // A braced {} reads as null, and one braced element may read as that element itself (the
  // compilers differ on a one-element list of json), so both are made lists here.
  if (components.is_null()) components = nlohmann::json::array();
  if (children.is_null()) children = nlohmann::json::array();
  if (components.is_object()) components = nlohmann::json::array({components});
  if (children.is_object()) children = nlohmann::json::array({children});
  return {{"name", name},
          {"transform", {{"position", {position.x, position.y, position.z}}}},
          {"components", std::move(components)},
          {"children", std::move(children)}};
}

}  // namespace testing_support
