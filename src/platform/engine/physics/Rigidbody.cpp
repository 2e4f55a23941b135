/*
 * Keeps a body's settings on the component and copies them onto a Box2D body that the physics
 * world adds and removes. Setters validate, store the value at once, then pass the Box2D part
 * through Request, which may run it later. A queued change therefore looks at the body and flags
 * again when it runs, not when it was asked for. Plane angles run opposite to world turns about y,
 * so angular values change sign in both directions.
 */
#include "platform/engine/physics/Rigidbody.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/physics/PhysicsWorld.hpp"
#include "platform/engine/physics/PlaneMath.hpp"

#include <box2d/box2d.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

// Returns the value so that a setter can check and assign in one expression; a throw leaves the
// field as it was.
float Checked(float value, float low, const char* what) {
  if (!std::isfinite(value) || value < low) throw std::invalid_argument(std::string(what) + " must be finite and >= 0");
  return value;
}

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  // Removed directly, not through Request: a queued change would run after this object is gone.
  if (world_ && body_) world_->RemoveBody(*this);
}

template <typename Change>
void Rigidbody::Request(Change&& change) {
  // There is no world before the first OnEnable. A setting is already stored in its field by then,
  // but a velocity or force given that early is dropped.
  if (!world_) return;
  // The watch on life_ travels with the change because the lambdas capture a bare `this`.
  world_->Request(life_.Watch(), std::forward<Change>(change));
}

void Rigidbody::ReadFields(const nlohmann::json& fields) {
  const JsonReader r(fields);
  r.KnownMembers(
      {"bodyType", "mass", "gravityScale", "drag", "angularDrag", "simulated", "freezeRotation", "collisionDetection"});
  if (const auto value = r.Optional("bodyType"))
    type_ = value->Enumeration<BodyType>(
        {{"Dynamic", BodyType::Dynamic}, {"Kinematic", BodyType::Kinematic}, {"Static", BodyType::Static}});
  if (const auto value = r.Optional("mass")) value->Apply([&] { SetMass(value->Float()); });
  r.Read("gravityScale", gravityScale_);
  if (const auto value = r.Optional("drag")) drag_ = value->Float(0.0f);
  if (const auto value = r.Optional("angularDrag")) angularDrag_ = value->Float(0.0f);
  r.Read("simulated", simulated_);
  r.Read("freezeRotation", freezeRotation_);
  if (const auto value = r.Optional("collisionDetection"))
    detection_ = value->Enumeration<CollisionDetection>(
        {{"Discrete", CollisionDetection::Discrete}, {"Continuous", CollisionDetection::Continuous}});
}

void Rigidbody::OnEnable() {
  if (!world_) world_ = PhysicsWorld::For(runtime());
  // Set outside the queued change, which reads the latest value. Disabling and enabling again
  // during one step leaves both changes with nothing to do, so the body stays; enabling then
  // disabling adds none.
  wanted_ = true;
  Request([this] {
    if (wanted_ && !body_) world_->AddBody(*this);
  });
}

void Rigidbody::OnDisable() {
  wanted_ = false;
  Request([this] {
    if (!wanted_ && body_) world_->RemoveBody(*this);
  });
}

// Writes every setting, not just the changed one, so several queued calls simply repeat the same
// final values.
void Rigidbody::ApplySettings() {
  if (!body_) return;
  const b2BodyType before = body_->GetType();
  const b2BodyType after = type_ == BodyType::Dynamic     ? b2_dynamicBody
                           : type_ == BodyType::Kinematic ? b2_kinematicBody
                                                          : b2_staticBody;
  body_->SetType(after);
  if (before != after) kinematicMoving_ = false;
  // Box2D keeps the velocity of a dynamic body that turns kinematic, and would let it coast on
  // without end.
  if (before != after && after != b2_dynamicBody) {
    // Only the sweeps of MovePosition/MoveRotation move a kinematic body.
    body_->SetLinearVelocity(b2Vec2_zero);
    body_->SetAngularVelocity(0.0f);
  }
  body_->SetGravityScale(gravityScale_);
  body_->SetLinearDamping(drag_);
  body_->SetAngularDamping(angularDrag_);
  body_->SetFixedRotation(freezeRotation_);
  // A bullet is also swept against other dynamic bodies; a plain dynamic body is swept only
  // against static and kinematic ones.
  body_->SetBullet(detection_ == CollisionDetection::Continuous);
  body_->SetEnabled(simulated_);
  // Must stay after SetType and SetFixedRotation, since both can make Box2D recompute the mass
  // from the fixtures.
  world_->ApplyMass(*this);
}

void Rigidbody::SetType(BodyType type) {
  type_ = type;
  Request([this] { ApplySettings(); });
}

void Rigidbody::SetMass(float mass) {
  if (!std::isfinite(mass) || mass <= 0.0f) throw std::invalid_argument("Rigidbody mass must be finite and > 0");
  mass_ = mass;
  Request([this] { ApplySettings(); });
}

void Rigidbody::SetGravityScale(float scale) {
  if (!std::isfinite(scale)) throw std::invalid_argument("Rigidbody gravity scale must be finite");
  gravityScale_ = scale;
  Request([this] { ApplySettings(); });
}

void Rigidbody::SetDrag(float drag) {
  drag_ = Checked(drag, 0.0f, "Rigidbody drag");
  Request([this] { ApplySettings(); });
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = Checked(drag, 0.0f, "Rigidbody angular drag");
  Request([this] { ApplySettings(); });
}

void Rigidbody::SetSimulated(bool simulated) {
  simulated_ = simulated;
  Request([this] { ApplySettings(); });
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  Request([this] { ApplySettings(); });
}

void Rigidbody::SetDetection(CollisionDetection detection) {
  detection_ = detection;
  Request([this] { ApplySettings(); });
}

glm::vec3 Rigidbody::Velocity() const { return body_ ? plane::ToWorld(body_->GetLinearVelocity()) : glm::vec3(0.0f); }

glm::vec3 Rigidbody::AngularVelocity() const {
  // A plane spin of 2 rad/s reads as (0, -2, 0).
  return body_ ? glm::vec3(0.0f, -body_->GetAngularVelocity(), 0.0f) : glm::vec3(0.0f);
}

// A velocity write or a force counts only for a dynamic, simulated body in the world; the
// check is made when the change is applied.
bool Rigidbody::Movable() const { return body_ && wanted_ && type_ == BodyType::Dynamic && simulated_; }

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
  // y is not checked because ToPlane drops it.
  if (!std::isfinite(velocity.x) || !std::isfinite(velocity.z)) throw std::invalid_argument("Velocity must be finite");
  Request([this, velocity] {
    if (!Movable()) return;
    body_->SetLinearVelocity(plane::ToPlane(velocity));
  });
}

void Rigidbody::SetAngularVelocity(const glm::vec3& radiansPerSecond) {
  if (!std::isfinite(radiansPerSecond.y)) throw std::invalid_argument("Angular velocity must be finite");
  Request([this, radiansPerSecond] {
    if (!Movable()) return;
    body_->SetAngularVelocity(-radiansPerSecond.y);
  });
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (!std::isfinite(force.x) || !std::isfinite(force.z)) throw std::invalid_argument("Force must be finite");
  Request([this, force, mode] {
    if (!Movable()) return;
    const b2Vec2 f = plane::ToPlane(force);
    switch (mode) {
      case ForceMode::Force:
        // Box2D collects forces until the next step and divides by mass there: 10 on a mass of 2
        // accelerates by 5.
        body_->ApplyForceToCenter(f, true);
        break;
      case ForceMode::Acceleration:
        // Multiplying by mass cancels that division: 5 on a mass of 2 is applied as 10 and
        // accelerates by 5 again.
        body_->ApplyForceToCenter(body_->GetMass() * f, true);
        break;
      case ForceMode::Impulse:
        // Changes the velocity at once by impulse over mass: 10 on a mass of 2 adds 5.
        body_->ApplyLinearImpulseToCenter(f, true);
        break;
      case ForceMode::VelocityChange:
        body_->SetLinearVelocity(body_->GetLinearVelocity() + f);
        break;
    }
  });
}

glm::vec3 Rigidbody::Position() const {
  const glm::vec3 now = transform().Position();
  return body_ ? plane::ToWorld(body_->GetPosition(), now.y) : now;
}

glm::quat Rigidbody::Rotation() const {
  if (!body_) return transform().Rotation();
  // The turn since the last sync goes on the left, so it acts about the world's up axis after the
  // authored tilt. With a base angle of 0.2 and a body angle of 0.5, that is -0.3 about y.
  return plane::TurnOf(body_->GetAngle() - baseAngle_) * baseRotation_;
}

void Rigidbody::MovePosition(const glm::vec3& position) {
  if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
    throw std::invalid_argument("MovePosition needs a finite position");
  // Only remembered here, without Request; a second call before the target is used replaces the
  // first.
  movePosition_ = position;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
  if (!std::isfinite(rotation.w) || !std::isfinite(rotation.x) || !std::isfinite(rotation.y) ||
      !std::isfinite(rotation.z))
    throw std::invalid_argument("MoveRotation needs a finite rotation");
  // Input of any length is accepted; glm turns an all-zero quaternion into the identity.
  moveRotation_ = glm::normalize(rotation);
}

}  // namespace engine
