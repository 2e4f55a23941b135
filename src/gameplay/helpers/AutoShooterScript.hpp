#pragma once
// AutoShooterScript: the auto-aim, a developer aid that fires the shooter by itself when a ball
// shot now would meet an open slot of one of its hexagons as the slot arrives there.
//
// Every frame while enabled, at most once per `shootDelay` seconds of game time: the shot line
// runs from the turret at the origin along the turret's forward direction (10 units, in the
// x-z plane). For each hexagon, in order, and each of its open slots (wall collider disabled),
// in slot order, the line meets the circle through the slot's capture trigger around the
// hexagon's centre at P, the meeting point nearer the turret; a P behind the turret (more than
// 90 degrees from the shot direction) is skipped. The marker goes to P and turns red. The ball
// would reach P after t = |P| / the shooter's impulse (the ball's speed at mass 1); in that time
// the hexagon turns the slot by t x its CheeseRotationScript's speed about the hexagon's rotation
// axis through its centre, as CheeseRotationScript itself turns it. When the slot would then be
// within 0.05 of P, and P lies within 15 degrees of the hexagon's side that faces the turret,
// the shooter is asked to shoot (its own guards apply), the marker turns green and the frame's
// search ends.
//
// The auto-aim starts switched off: it disables itself when it wakes (scene data has no enabled
// flag for components); EnableAutoShooterScript switches it on and off.
//
// Authored fields: {"targetCheeseScripts": ["/Game/Board/Hex0", ...] (objects carrying a
//   CheeseScript and a CheeseRotationScript), "shootBallScript": "path" (a ShootBallScript),
//   "intersectionPoint": "path" (the marker, with a ShapeRenderer), "shootDelay": seconds (0 or
//   more)}. A missing object or component stops the scene load.

#include "platform/di/Injector.hpp"
#include "platform/engine/Component.hpp"

#include <nlohmann/json.hpp>

#include <glm/vec2.hpp>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class ShapeRenderer;
}  // namespace engine

namespace Velmora::Scripts::Hexagons {
class CheeseRotationScript;
class CheeseScript;
}  // namespace Velmora::Scripts::Hexagons
namespace Velmora::Scripts::Shooting {
class ShootBallScript;
}

namespace Velmora::Scripts::Helpers {

class AutoShooterScript final : public engine::Component {
 public:
  // The length of the shot line from the turret.
  static constexpr float kShotLineLength = 10.0f;
  // How near the slot must come to the meeting point, in world units.
  static constexpr float kHitDistance = 0.05f;
  // How far round from the hexagon's side facing the turret the meeting point may lie, in degrees.
  static constexpr float kFacingAngleDegrees = 15.0f;

  void ReadFields(const nlohmann::json& fields);
  // Takes nothing from the container: resolves the authored objects while the scene is
  // injected, so a bad path stops the scene load.
  void Inject(di::Injector& in);
  std::string TypeName() const override { return "Velmora::Scripts::Helpers::AutoShooterScript"; }

  float ShootDelay() const { return shootDelay_; }
  // The game time of the last shot asked for (the lowest value before the first).
  double LastShootTime() const { return lastShootTime_; }

  // The first meeting point of the shot line with the circle of radius `radius` around `centre`
  // (both in the x-z plane) that lies ahead of the turret at the origin, for a line towards
  // `end`; nothing when the line misses or only touches the circle, or the point is behind.
  static std::optional<glm::vec2> AheadIntersection(glm::vec2 end, glm::vec2 centre, float radius);

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Target {
    Hexagons::CheeseScript* cheese = nullptr;
    Hexagons::CheeseRotationScript* rotation = nullptr;
  };

  void Resolve();
  // Tries the open slots of `target` against the shot line towards `end`; true when it shot.
  bool TryTarget(const Target& target, glm::vec2 end, double now);
  void MarkAt(glm::vec2 point, bool shot);

  std::vector<std::string> targetPaths_;
  std::string shootBallScriptPath_, intersectionPointPath_;
  float shootDelay_ = 0.0f;
  bool resolved_ = false;

  std::vector<Target> targets_;
  Shooting::ShootBallScript* shooter_ = nullptr;
  engine::GameObject* intersectionPoint_ = nullptr;
  engine::ShapeRenderer* marker_ = nullptr;
  double lastShootTime_ = std::numeric_limits<double>::lowest();
};

}  // namespace Velmora::Scripts::Helpers
