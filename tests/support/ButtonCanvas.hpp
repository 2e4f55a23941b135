#pragma once
// A scene object for tests: a screen-wide canvas named `name` holding one 300x100 button per
// identifier, each bound under its identifier and stacked `spacing` apart from `firstY` up, so
// that each can be clicked through the ordinary hit testing.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace testing_support {

inline nlohmann::json ButtonCanvasObjects(const std::string& name, const std::vector<std::string>& ids, float firstY,
                                          float spacing) {
  nlohmann::json buttons = nlohmann::json::array();
  float y = firstY;
  for (const std::string& id : ids) {
    std::string objectName = id;
    for (char& c : objectName)
      if (c == '/') c = '-';
    buttons.push_back(
        {{"name", objectName},
         {"components",
          {{{"type", "RectTransform"}, {"fields", {{"anchoredPosition", {0.0f, y}}, {"sizeDelta", {300.0f, 100.0f}}}}},
           {{"type", "Button"}, {"bind", id}}}}});
    y += spacing;
  }
  return nlohmann::json::array(
      {{{"name", name},
        {"components",
         {{{"type", "Canvas"}},
          {{"type", "RectTransform"},
           {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}}}},
        {"children", buttons}}});
}

}  // namespace testing_support
