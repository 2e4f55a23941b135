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

// Six borders for each of `hexagons` hexagons (what their re-pop lists name: "H<h>B<i>"), in
// rows starting at (`x`, `z`), away from the board.
inline nlohmann::json HexagonBorders(int hexagons, float x, float z) {
  nlohmann::json borders = nlohmann::json::array();
  for (int h = 0; h < hexagons; ++h)
    for (int i = 0; i < 6; ++i)
      borders.push_back(SceneObject(
          "H" + std::to_string(h) + "B" + std::to_string(i),
          nlohmann::json::array(
              {SceneComponent("BoxCollider", {{"size", {1.5, 0.2}}}),
               SceneComponent(
                   "Velmora.ColliderHealthScript",
                   {{"borderTransform", "Visual"}, {"initialWidth", 0.2}, {"widthMultiplier", 0.7}, {"hitLimit", 3}},
                   true)}),
          nlohmann::json::array({SceneObject("Visual")}),
          {x + 3.0f * static_cast<float>(i), 0.0f, z - 4.0f * static_cast<float>(h)}));
  return borders;
}

}  // namespace testing_support
