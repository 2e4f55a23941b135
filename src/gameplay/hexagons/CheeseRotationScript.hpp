#pragma once
// Turns a hexagon: every frame its target turns about `rotationAxis` (a world axis, through the
// target's own position) by `cheeseRotationSpeed` degrees per second of game time, or of real
// time with `unscaledTime`. It turns whether or not a game runs; Reset and Launch snap it back
// to no rotation, so every game starts from the same board.
//
// Authored fields: {"cheeseRotationSpeed": 30, "targetTransform": "path" (this object when
//   empty), "rotationAxis": [0, 1, 0], "unscaledTime": false}. An axis of length 0 is refused.

#include "gameplay/game/Contracts/ILaunchable.hpp"
#include "gameplay/game/Contracts/IResettable.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/engine/Component.hpp"

#include <nlohmann/json.hpp>

#include <glm/vec3.hpp>

#include <string>

namespace engine {
class GameObject;
}

namespace Velmora::Scripts::Hexagons {

class CheeseRotationScript final : public engine::Component, public Game::IResettable, public Game::ILaunchable {
 public:
  using Contracts = di::Interfaces<Game::IResettable, Game::ILaunchable>;

  void ReadFields(const nlohmann::json& fields);
  // Takes nothing from the container: resolves the target while the scene is injected, so a bad
  // path stops the scene load.
  void Inject(di::Injector& in);
  std::string TypeName() const override { return "Velmora::Scripts::Hexagons::CheeseRotationScript"; }

  void Reset() override;
  void Launch() override;

  // Degrees per second.
  float CheeseRotationSpeed() const { return cheeseRotationSpeed_; }
  const glm::vec3& RotationAxis() const { return rotationAxis_; }
  bool UnscaledTime() const { return unscaledTime_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ResolveTarget();
  void SnapBack();

  float cheeseRotationSpeed_ = 0.0f;
  std::string targetTransformPath_;
  glm::vec3 rotationAxis_{0.0f, 1.0f, 0.0f};
  bool unscaledTime_ = false;
  engine::GameObject* target_ = nullptr;
};

}  // namespace Velmora::Scripts::Hexagons
