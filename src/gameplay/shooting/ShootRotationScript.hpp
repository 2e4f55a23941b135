#pragma once
// The turret: while a game runs it turns about the up axis, through its own position, by
// CheeseRotationSpeed degrees per second of game time, so it stands still while the game is
// paused. Between games it is still and faces its identity rotation; a launch starts it again
// from there.
//
// Authored fields: {"cheeseRotationSpeed": 90.0, "targetTransform": "path"} (the path follows
// engine::AuthoredPath; "" is this object). A speed of 0 is refused: the turret would never aim
// anywhere but its start.

#include "gameplay/game/Contracts/ILaunchable.hpp"
#include "gameplay/game/Contracts/IResettable.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/engine/Component.hpp"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {
class Transform;
}

namespace Velmora::Scripts::Shooting {

class ShootRotationScript final : public engine::Component, public Game::IResettable, public Game::ILaunchable {
 public:
  using Contracts = di::Interfaces<Game::IResettable, Game::ILaunchable>;

  void ReadFields(const nlohmann::json& fields);
  // Resolves the turret's transform (a missing one fails the scene load).
  void Inject(di::Injector& in);
  std::string TypeName() const override { return "Velmora::Scripts::Shooting::ShootRotationScript"; }

  // Still, facing the identity rotation.
  void Reset() override;
  // Turning again.
  void Launch() override;

  // Degrees per second about the up axis.
  float CheeseRotationSpeed() const { return cheeseRotationSpeed_; }
  engine::Transform* TargetTransform() const { return targetTransform_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Resolve();

  float cheeseRotationSpeed_ = 0.0f;
  std::string targetTransformPath_;
  engine::Transform* targetTransform_ = nullptr;
};

}  // namespace Velmora::Scripts::Shooting
