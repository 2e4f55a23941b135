#pragma once
// SafeZoneScript: keeps a rectangle fitted into the screen's safe area. Every frame it reads the
// safe area S; when S differs from the one last applied, the rectangle's anchors become
// (S.x / w, S.y / h) to ((S.x + S.width) / w, (S.y + S.height) / h) on a w × h screen. A frame
// whose screen or safe area has no area (a minimised window) is skipped and not recorded, so the
// layout is redone when the window comes back.
//
// Fields: rectTransform (text: the object holding the RectTransform to fit, as a path below this
// object, "" for this object itself; absent: none), noInjectionVersion (bool: make an own
// provider instead of receiving one from the container).

#include "core/safearea/Components/SafeAreaFollowerScript.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace engine {
class RectTransform;
}

namespace Common::Engine {

class SafeZoneScript final : public SafeAreaFollowerScript {
 public:
  void ReadFields(const nlohmann::json& fields);
  std::string TypeName() const override { return "Common::Engine::SafeZoneScript"; }

 protected:
  void Start() override;
  bool Apply(const engine::ScreenRect& area, glm::vec2 screenSize) override;

 private:
  std::optional<std::string> rectTransformPath;
  engine::RectTransform* rectTransform = nullptr;
};

}  // namespace Common::Engine
