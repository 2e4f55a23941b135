#pragma once
// Base of the components that lay interface rectangles out against the screen's safe area.
// Every frame it reads the safe area; when it differs from the one last applied, the subclass
// lays out for it. A layout that cannot be made (a screen or safe area with no area, as when the
// window is minimised) is not recorded, so it is tried again on the next frame.
//
// noInjectionVersion: make an own safe-area provider instead of receiving one from the container.

#include "core/safearea/Contracts/ISafeAreaProvider.hpp"
#include "platform/di/Injector.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Screen.hpp"

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace engine {
class RectTransform;
}

namespace Common::Engine {

class SafeAreaFollowerScript : public engine::Component {
 public:
  bool noInjectionVersion = false;

  void Inject(di::Injector& in);
  const engine::ScreenRect& LastSafeArea() const { return lastSafeArea; }

 protected:
  void Awake() override;
  void Update() final;

  // Lays out for `area` on a screen of `screenSize`; false when no layout can be made.
  virtual bool Apply(const engine::ScreenRect& area, glm::vec2 screenSize) = 0;

  void ReadNoInjectionVersion(const nlohmann::json& fields);
  // The RectTransform of the object at `path` below this object ("" for this object); logs an
  // error naming `field` when there is none.
  engine::RectTransform* FindRectTransform(const std::string& path, const char* field);

 private:
  ISafeAreaProvider* safeAreaProvider = nullptr;
  std::unique_ptr<ISafeAreaProvider> ownProvider;
  engine::ScreenRect lastSafeArea;
};

}  // namespace Common::Engine
