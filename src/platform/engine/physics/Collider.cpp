/*
 * Keeps a collider's place in the physics world in line with its component state. Enabling,
 * disabling and the setters store the new state first, then pass a change to the world, which may
 * hold it until a step has ended. Until the first enable there is no world, so setters only store
 * values, and joining picks them up.
 */
#include "platform/engine/physics/Collider.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/physics/PhysicsWorld.hpp"

#include <cmath>
#include <stdexcept>

namespace engine {

glm::vec2 ReadPlaneVector(const JsonReader& value) {
  const std::vector<JsonReader> parts = value.Elements();
  if (parts.size() != 2 && parts.size() != 3) value.Fail("expected [x, z] or [x, y, z]");
  // The last part is z in both forms, so [1, 5, 2] and [1, 2] both give (1, 2).
  return {parts.front().Float(), parts.back().Float()};
}

Collider::~Collider() {
  // Tests inWorld_ rather than wanted_, since a disable still waiting its turn has cleared wanted_
  // while the world still points here.
  if (world_ && inWorld_) world_->RemoveCollider(*this);
}

void Collider::ReadColliderFields(const JsonReader& fields, std::initializer_list<std::string_view> own) {
  std::vector<std::string_view> known = {"isTrigger", "center", "bounciness", "friction"};
  known.insert(known.end(), own.begin(), own.end());
  fields.KnownMembers(known);
  fields.Read("isTrigger", isTrigger_);
  if (const auto value = fields.Optional("center")) center_ = ReadPlaneVector(*value);
  if (const auto value = fields.Optional("bounciness")) bounciness_ = value->Float(0.0f, 1.0f);
  if (const auto value = fields.Optional("friction")) friction_ = value->Float(0.0f, 1.0e6f);
}

void Collider::Request(void (*change)(Collider&)) {
  if (!world_) return;
  // The world skips a queued change whose watched token has expired, so the captured pointer is
  // not used after destruction.
  world_->Request(life_.Watch(), [this, change] { change(*this); });
}

void Collider::OnEnable() {
  if (!world_) world_ = PhysicsWorld::For(runtime());
  wanted_ = true;
  // The flags are read when the change runs: a disable and enable within one step leave both
  // changes with nothing to do.
  Request([](Collider& self) {
    if (self.wanted_ && !self.inWorld_) self.world_->AddCollider(self);
  });
}

void Collider::OnDisable() {
  wanted_ = false;
  Request([](Collider& self) {
    if (!self.wanted_ && self.inWorld_) self.world_->RemoveCollider(self);
  });
}

void Collider::ShapeChanged() {
  Request([](Collider& self) {
    if (self.inWorld_) self.world_->RebuildCollider(self);
  });
}

void Collider::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
  if (!std::isfinite(center.x) || !std::isfinite(center.z))
    throw std::invalid_argument("A collider's center must be finite");
  center_ = {center.x, center.z};
  ShapeChanged();
}

void Collider::SetBounciness(float bounciness) {
  if (!(bounciness >= 0.0f && bounciness <= 1.0f)) throw std::invalid_argument("Bounciness must be in 0..1");
  bounciness_ = bounciness;
  ShapeChanged();
}

void Collider::SetFriction(float friction) {
  if (!(friction >= 0.0f) || !std::isfinite(friction)) throw std::invalid_argument("Friction must be >= 0");
  friction_ = friction;
  ShapeChanged();
}

}  // namespace engine
