#pragma once
// SafeZoneMarginsScript: stretches four margin panels over the bands of the screen outside the
// safe area S, redone whenever S changes: top (0, (S.y + S.height) / h) to (1, 1), bottom
// (0, 0) to (1, S.y / h), left (0, 0) to (S.x / w, 1), right ((S.x + S.width) / w, 0) to
// (1, 1). A frame whose screen or safe area has no area is skipped and not recorded.
//
// Fields: topRectTransform, bottomRectTransform, leftRectTransform, rightRectTransform (text
// each: the panel's object as a path below this object, "" for this object; absent: none),
// noInjectionVersion (bool: make an own provider instead of receiving one).

#include "core/safearea/Contracts/ISafeAreaProvider.hpp"
#include "platform/di/Injector.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Screen.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class RectTransform;
}

namespace Common::Engine {

class SafeZoneMarginsScript final : public engine::Component {
 public:
  bool noInjectionVersion = false;

  void ReadFields(const nlohmann::json& fields);
  void Inject(di::Injector& in);
  std::string TypeName() const override { return "Common::Engine::SafeZoneMarginsScript"; }

  const engine::ScreenRect& LastSafeArea() const { return lastSafeArea; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // top, bottom, left, right
  std::array<std::optional<std::string>, 4> panelPaths;
  std::array<engine::RectTransform*, 4> panels{};
  ISafeAreaProvider* safeAreaProvider = nullptr;
  std::unique_ptr<ISafeAreaProvider> ownProvider;
  engine::ScreenRect lastSafeArea;
};

}  // namespace Common::Engine
