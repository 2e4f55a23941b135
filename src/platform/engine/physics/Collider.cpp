#include "platform/engine/physics/Collider.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/physics/PhysicsWorld.hpp"

#include <cmath>
#include <stdexcept>

namespace engine {

glm::vec2 ReadPlaneVector(const nlohmann::json& value, const std::string& what) {
  if (!value.is_array() || (value.size() != 2 && value.size() != 3))
    throw std::invalid_argument(what + " must be [x, z] or [x, y, z]");
  for (const auto& part : value)
    if (!part.is_number() || !std::isfinite(part.get<double>()))
      throw std::invalid_argument(what + " must hold finite numbers");
  return {value[0].get<float>(), value[value.size() - 1].get<float>()};
}

namespace {

float ReadNumber(const nlohmann::json& value, const std::string& what, float low, float high) {
  if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < low ||
      value.get<double>() > high)
    throw std::invalid_argument(what + " must be a number in " + std::to_string(low) + ".." + std::to_string(high));
  return value.get<float>();
}

}  // namespace

Collider::~Collider() {
  if (world_ && inWorld_) world_->RemoveCollider(*this);
}

bool Collider::ReadCommonField(const std::string& key, const nlohmann::json& value, const char* typeName) {
  const std::string what = std::string(typeName) + " field '" + key + "'";
  if (key == "isTrigger") {
    if (!value.is_boolean()) throw std::invalid_argument(what + " must be true or false");
    isTrigger_ = value.get<bool>();
  } else if (key == "center") {
    center_ = ReadPlaneVector(value, what);
  } else if (key == "bounciness") {
    bounciness_ = ReadNumber(value, what, 0.0f, 1.0f);
  } else if (key == "friction") {
    friction_ = ReadNumber(value, what, 0.0f, 1.0e6f);
  } else {
    return false;
  }
  return true;
}

void Collider::Request(void (*change)(Collider&)) {
  if (!world_) return;
  world_->Request(life_.Watch(), [this, change] { change(*this); });
}

void Collider::OnEnable() {
  if (!world_) world_ = PhysicsWorld::For(runtime());
  wanted_ = true;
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
