#pragma once
// The rotation convention of the scene: left-handed, y up, z forward, x right, angles in
// degrees. A positive angle turns clockwise when seen from the positive end of its axis
// (+90 about y turns forward into right; +90 about x tilts forward down; +90 about z turns
// right into up, counter-clockwise on screen).
//
// Euler angles (x, y, z) apply z first, then x, then y, all about the parent's axes:
// q = Ry * Rx * Rz. Angles read back lie in [0, 360).

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

glm::quat QuaternionFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuaternion(const glm::quat& rotation);

}  // namespace engine
