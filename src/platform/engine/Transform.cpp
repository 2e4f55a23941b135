/*
 * Stores only the local pose and derives world values by recursing through the parents that the
 * game object reports. World setters go the other way: they bring the value into the parent's
 * space and store the result as local.
 */
#include "platform/engine/Transform.hpp"

#include "platform/engine/EulerAngles.hpp"
#include "platform/engine/GameObject.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {

Transform* Transform::Parent() const {
  GameObject* parent = owner_.Parent();
  return parent ? &parent->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  owner_.SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

// Kept at unit length because the matrix conversion assumes it; otherwise the rotation would also
// distort the scale.
void Transform::SetLocalRotation(const glm::quat& rotation) { localRotation_ = glm::normalize(rotation); }

glm::vec3 Transform::LocalEulerAngles() const { return EulerFromQuaternion(localRotation_); }

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { localRotation_ = QuaternionFromEuler(degrees); }

// Composes translation * rotation * scale, so a point is scaled first, then rotated, then moved.
glm::mat4 Transform::LocalMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
  const Transform* parent = Parent();
  return parent ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

// Needs a non-zero scale on each axis up the chain, as a singular matrix has no inverse.
glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

glm::vec3 Transform::Position() const {
  const Transform* parent = Parent();
  // The local position is a point in the parent's space, so the parent's matrix applies, not this
  // object's own.
  return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& position) {
  const Transform* parent = Parent();
  localPosition_ = parent ? parent->InverseTransformPoint(position) : position;
}

glm::quat Transform::Rotation() const {
  const Transform* parent = Parent();
  return parent ? glm::normalize(parent->Rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const glm::quat& rotation) {
  const Transform* parent = Parent();
  // Solves world = parent * local for local; the inverse must stand on the left because quaternion
  // products do not commute.
  localRotation_ = glm::normalize(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

glm::vec3 Transform::EulerAngles() const { return EulerFromQuaternion(Rotation()); }

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuaternionFromEuler(degrees)); }

glm::vec3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  // Multiplied per axis without regard to rotation: a parent scale of 2 and a local scale of 3
  // give 6.
  return parent ? parent->LossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
  return glm::vec3(WorldToLocalMatrix() * glm::vec4(point, 1.0f));
}

// The axes turn with the world rotation alone, so scale never changes their length.
glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1.0f, 0.0f, 0.0f); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0.0f, 1.0f, 0.0f); }

}  // namespace engine
