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

#include "core/safearea/Contracts/ISafeAreaProvider.hpp"
#include "platform/di/Injector.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Screen.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace engine {
class RectTransform;
}

namespace Common::Engine {

class SafeZoneScript final : public engine::Component {
 public:
  bool noInjectionVersion = false;

  void ReadFields(const nlohmann::json& fields);
  void Inject(di::Injector& in);
  std::string TypeName() const override { return "Common::Engine::SafeZoneScript"; }

  const engine::ScreenRect& LastSafeArea() const { return lastSafeArea; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  std::optional<std::string> rectTransformPath;
  engine::RectTransform* rectTransform = nullptr;
  ISafeAreaProvider* safeAreaProvider = nullptr;
  std::unique_ptr<ISafeAreaProvider> ownProvider;
  engine::ScreenRect lastSafeArea;
};

}  // namespace Common::Engine
