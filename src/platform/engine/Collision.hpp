#pragma once
// What a component hears about a contact. The physics world fills these in; until it is
// plugged in nothing sends them.

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class GameObject;

struct Collision {
  // The other side of the contact.
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  // First contact point and its normal, in world space.
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  glm::vec3 relativeVelocity{0.0f};
};

}  // namespace engine
