#pragma once
// SafeZoneMarginsScript: stretches four margin panels over the bands of the screen outside the
// safe area S, redone whenever S changes: top (0, (S.y + S.height) / h) to (1, 1), bottom
// (0, 0) to (1, S.y / h), left (0, 0) to (S.x / w, 1), right ((S.x + S.width) / w, 0) to
// (1, 1). A frame whose screen or safe area has no area is skipped and not recorded.
//
// Fields: topRectTransform, bottomRectTransform, leftRectTransform, rightRectTransform (text
// each: the panel's object as a path below this object, "" for this object; absent: none),
// noInjectionVersion (bool: make an own provider instead of receiving one).

#include "core/safearea/Components/SafeAreaFollowerScript.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class RectTransform;
}

namespace Common::Engine {

class SafeZoneMarginsScript final : public SafeAreaFollowerScript {
 public:
  void ReadFields(const nlohmann::json& fields);
  std::string TypeName() const override { return "Common::Engine::SafeZoneMarginsScript"; }

 protected:
  void Start() override;
  bool Apply(const engine::ScreenRect& area, glm::vec2 screenSize) override;

 private:
  // top, bottom, left, right
  std::array<std::optional<std::string>, 4> panelPaths;
  std::array<engine::RectTransform*, 4> panels{};
};

}  // namespace Common::Engine
