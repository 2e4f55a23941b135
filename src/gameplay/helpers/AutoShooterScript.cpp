#include "gameplay/helpers/AutoShooterScript.hpp"

#include "gameplay/hexagons/AreaExposer.hpp"
#include "gameplay/hexagons/CheeseRotationScript.hpp"
#include "gameplay/hexagons/CheeseScript.hpp"
#include "gameplay/shooting/ShootBallScript.hpp"
#include "platform/engine/AuthoredPath.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/engine/physics/Collider.hpp"
#include "platform/engine/render/ShapeRenderer.hpp"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <stdexcept>

namespace Velmora::Scripts::Helpers {
namespace {

const glm::vec3 kForward{0.0f, 0.0f, 1.0f};
const engine::Color kAimingColor{1.0f, 0.0f, 0.0f, 1.0f};
const engine::Color kShotColor{0.0f, 1.0f, 0.0f, 1.0f};

glm::vec2 Flat(const glm::vec3& v) { return {v.x, v.z}; }

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// The angle between two directions in degrees; 0 when either has no length.
float AngleDegrees(glm::vec2 a, glm::vec2 b) { return glm::degrees(std::atan2(std::abs(Cross(a, b)), glm::dot(a, b))); }

}  // namespace

void AutoShooterScript::ReadFields(const nlohmann::json& fields) {
  const engine::JsonReader r(fields);
  r.KnownMembers({"targetCheeseScripts", "shootBallScript", "intersectionPoint", "shootDelay"});
  targetPaths_.clear();
  for (const engine::JsonReader& path : r.Required("targetCheeseScripts").Elements())
    targetPaths_.push_back(path.Text());
  shootBallScriptPath_ = r.Required("shootBallScript").Text();
  intersectionPointPath_ = r.Required("intersectionPoint").Text();
  shootDelay_ = r.Required("shootDelay").Float(0.0f);
}

void AutoShooterScript::Inject(di::Injector&) { Resolve(); }

void AutoShooterScript::Resolve() {
  if (resolved_) return;
  targets_.clear();
  for (std::size_t i = 0; i < targetPaths_.size(); ++i) {
    const std::string field = "targetCheeseScripts[" + std::to_string(i) + "]";
    Target target;
    target.cheese = &engine::RequireAuthoredComponent<Hexagons::CheeseScript>(*this, targetPaths_[i], field);
    target.rotation = target.cheese->gameObject().GetComponent<Hexagons::CheeseRotationScript>();
    if (!target.rotation)
      throw std::invalid_argument(Describe() + ": " + field + " '" + targetPaths_[i] +
                                  "' has no CheeseRotationScript to predict its turn");
    targets_.push_back(target);
  }
  shooter_ =
      &engine::RequireAuthoredComponent<Shooting::ShootBallScript>(*this, shootBallScriptPath_, "shootBallScript");
  intersectionPoint_ = &engine::RequireAuthoredPath(*this, intersectionPointPath_, "intersectionPoint");
  marker_ =
      &engine::RequireAuthoredComponent<engine::ShapeRenderer>(*this, intersectionPointPath_, "intersectionPoint");
  resolved_ = true;
}

void AutoShooterScript::Awake() {
  Resolve();
  // Off until the switch turns it on.
  SetEnabled(false);
}

std::optional<glm::vec2> AutoShooterScript::AheadIntersection(glm::vec2 end, glm::vec2 centre, float radius) {
  // The line through the origin and `end`, with both points taken relative to the centre.
  const glm::vec2 from = -centre;
  const glm::vec2 to = end - centre;
  const float dx = end.x, dz = end.y;
  const float dr2 = dx * dx + dz * dz;
  if (!(dr2 > 0.0f)) return std::nullopt;
  const float d = Cross(from, to);
  const float discriminant = radius * radius * dr2 - d * d;
  if (!(discriminant > 0.0f)) return std::nullopt;
  const float root = std::sqrt(discriminant);
  const float sign = dz < 0.0f ? -1.0f : 1.0f;
  const glm::vec2 first = centre + glm::vec2(d * dz + sign * dx * root, -d * dx + std::abs(dz) * root) / dr2;
  const glm::vec2 second = centre + glm::vec2(d * dz - sign * dx * root, -d * dx - std::abs(dz) * root) / dr2;
  const glm::vec2 nearer = glm::dot(second, second) < glm::dot(first, first) ? second : first;
  if (AngleDegrees(nearer, end) > 90.0f) return std::nullopt;
  return nearer;
}

void AutoShooterScript::Update() {
  const double now = runtime().time().GameTime();
  if (now - lastShootTime_ < static_cast<double>(shootDelay_)) return;
  const engine::Transform* turret = shooter_->ShootRotationTransform();
  if (!turret) return;
  const glm::vec2 end = Flat(turret->Rotation() * kForward) * kShotLineLength;
  for (const Target& target : targets_)
    if (TryTarget(target, end, now)) return;
}

bool AutoShooterScript::TryTarget(const Target& target, glm::vec2 end, double now) {
  const glm::vec3 centre = target.cheese->transform().Position();
  const glm::vec2 c = Flat(centre);
  for (const Hexagons::AreaExposer* area : target.cheese->Areas()) {
    if (!area || !area->TriggerCollider || !area->BorderWallCollider) continue;
    if (area->BorderWallCollider->Enabled()) continue;  // closed
    const glm::vec3 slot = area->TriggerCollider->transform().Position();
    const float radius = glm::length(Flat(slot) - c);
    const std::optional<glm::vec2> meeting = AheadIntersection(end, c, radius);
    if (!meeting) continue;
    const glm::vec2 p = *meeting;
    MarkAt(p, false);

    // Where the slot will be when the ball arrives: turned as CheeseRotationScript turns it,
    // about the hexagon's axis through its centre.
    const float travel = glm::length(p) / shooter_->ForceImpulse();
    const float degrees = travel * target.rotation->CheeseRotationSpeed();
    const glm::vec3 predicted =
        centre + glm::angleAxis(glm::radians(degrees), target.rotation->RotationAxis()) * (slot - centre);
    if (glm::length(Flat(predicted) - p) < kHitDistance && AngleDegrees(p - c, -c) < kFacingAngleDegrees) {
      shooter_->TryToShoot();
      lastShootTime_ = now;
      MarkAt(p, true);
      return true;
    }
  }
  return false;
}

void AutoShooterScript::MarkAt(glm::vec2 point, bool shot) {
  engine::Transform& marker = intersectionPoint_->transform();
  marker.SetPosition({point.x, marker.Position().y, point.y});
  marker_->color = shot ? kShotColor : kAimingColor;
}

}  // namespace Velmora::Scripts::Helpers
