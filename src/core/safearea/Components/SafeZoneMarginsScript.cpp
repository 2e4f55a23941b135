/*
 * Reads up to four panel paths, resolves them to rectangles in Start and moves their anchors when
 * the base class asks for a layout. Paths, panels and the ranges in Apply are tied together only
 * by index. A panel without a path or without a matching object stays null and is skipped, so any
 * subset may be configured.
 */
#include "core/safearea/Components/SafeZoneMarginsScript.hpp"

#include "core/safearea/Helpers/SafeAreaLayout.hpp"
#include "core/safearea/SafeAreaProviderController.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/log/Log.hpp"

namespace Common::Engine {

namespace {
// Must keep the order of the ranges array in Apply, or a panel would be stretched over another
// side's band.
constexpr std::array<const char*, 4> kPanelFields = {"topRectTransform", "bottomRectTransform", "leftRectTransform",
                                                     "rightRectTransform"};
}

void SafeZoneMarginsScript::ReadFields(const nlohmann::json& fields) {
  const engine::JsonReader r(fields);
  r.KnownMembers(
      {"topRectTransform", "bottomRectTransform", "leftRectTransform", "rightRectTransform", "noInjectionVersion"});
  for (std::size_t i = 0; i < kPanelFields.size(); ++i)
    if (const auto value = r.Optional(kPanelFields[i])) panelPaths[i] = value->Text();
  ReadNoInjectionVersion(fields);
}

void SafeZoneMarginsScript::Start() {
  for (std::size_t i = 0; i < panelPaths.size(); ++i)
    if (panelPaths[i]) panels[i] = FindRectTransform(*panelPaths[i], kPanelFields[i]);
}

bool SafeZoneMarginsScript::Apply(const engine::ScreenRect& area, glm::vec2 screenSize) {
  const std::optional<SafeAreaMargins> margins = MarginAnchors(area, screenSize);
  if (!margins) return false;
  const std::array<const AnchorRange*, 4> ranges = {&margins->top, &margins->bottom, &margins->left, &margins->right};
  for (std::size_t i = 0; i < panels.size(); ++i) {
    if (panels[i] == nullptr) continue;
    panels[i]->anchorMin = ranges[i]->min;
    panels[i]->anchorMax = ranges[i]->max;
  }
  // True even when no panel is set, so the base records the area and stops asking until it
  // changes.
  return true;
}

}  // namespace Common::Engine
