#pragma once
// Base of the components that lay interface rectangles out against the screen's safe area.
// Every frame it reads the safe area and hands it to EveryFrame; when it differs from the one
// last applied, the subclass lays out for it. A layout that cannot be made (a screen or safe area with no area, as when
// the window is minimised) is not recorded, so it is tried again on the next frame.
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
class GameObject;
class RectTransform;
}  // namespace engine

namespace Common::Engine {

class SafeAreaFollowerScript : public engine::Component {
 public:
  bool noInjectionVersion = false;

  void Inject(di::Injector& in);
  const engine::ScreenRect& LastSafeArea() const { return lastSafeArea; }

 protected:
  void Awake() override;
  void Update() final;

  // Every frame, with the safe area just read, before it is compared with the last one.
  virtual void EveryFrame(const engine::ScreenRect& /*area*/) {}
  // Lays out for `area` on a screen of `screenSize`; false when no layout can be made.
  virtual bool Apply(const engine::ScreenRect& area, glm::vec2 screenSize) = 0;

  void ReadNoInjectionVersion(const nlohmann::json& fields);
  // The object at `path` below this object: "" is this object, and each leading ".." steps up
  // to the parent ("..", "../Other"). Logs an error naming `field` when there is none.
  engine::GameObject* FindObject(const std::string& path, const char* field);
  // The RectTransform of the object at `path` (see FindObject); logs an error naming `field`
  // when there is none.
  engine::RectTransform* FindRectTransform(const std::string& path, const char* field);

 private:
  ISafeAreaProvider* safeAreaProvider = nullptr;
  std::unique_ptr<ISafeAreaProvider> ownProvider;
  engine::ScreenRect lastSafeArea;
};

}  // namespace Common::Engine
