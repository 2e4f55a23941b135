#pragma once
// Rigidbody: makes its game object a body of the runtime's physics world.
//
// The world is two-dimensional and lies in the board's horizontal plane: world x and z are
// the plane's axes, y (up) is not simulated and keeps whatever the transform holds. Turning
// is about the up axis only (a body's other rotation is kept as it was authored). Vectors
// that cross this interface are world vectors; their y part is ignored on the way in and 0 on
// the way out. Angular velocity is in radians per second about the world axes (only y moves).
//
// The body exists while the component is enabled and its object active in the hierarchy.
// Colliders on the object and on its children (down to the next Rigidbody) are its shapes.
// Body types: Dynamic (moved by the simulation), Kinematic (moved only by MovePosition,
// MoveRotation or transform writes, which it follows during the next step, pushing dynamic
// bodies on its way), Static (never moves by itself; a transform write puts it elsewhere).
// A kinematic move further than one step may sweep (15 degrees, 1 unit), or one made while no
// step ran (under a pause), is not swept: the body is put there, pushing nothing. So a body
// that carries colliders and turns steadily (a hexagon) is best turned in FixedUpdate, a step's
// worth at a time.
//
// Velocity writes and forces act on a dynamic, simulated body in the world only; on a
// kinematic, static, non-simulated or inactive one they are ignored. A change requested while
// the world steps or delivers its events is applied after that, in the order requested (each
// method it concerns says so). Bodies never sleep.
//
// Authored fields (all optional): {"bodyType": "Dynamic" | "Kinematic" | "Static", "mass": 1,
// "gravityScale": 1, "drag": 0, "angularDrag": 0.05, "simulated": true, "freezeRotation":
// false, "collisionDetection": "Discrete" | "Continuous"}

#include "platform/engine/Component.hpp"
#include "platform/engine/LifeToken.hpp"

#include <nlohmann/json.hpp>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <optional>

class b2Body;

namespace engine {

class PhysicsWorld;

enum class BodyType : int32_t { Dynamic = 0, Kinematic = 1, Static = 2 };

enum class ForceMode : int32_t {
  Force = 0,           // continuous, over the next step (mass-dependent)
  Impulse = 1,         // instant change of momentum (mass-dependent)
  Acceleration = 2,    // continuous, mass ignored
  VelocityChange = 3,  // instant change of velocity, mass ignored
};

enum class CollisionDetection : int32_t { Discrete = 0, Continuous = 1 };

class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  void ReadFields(const nlohmann::json& fields);
  std::string TypeName() const override { return "engine::Rigidbody"; }

  BodyType Type() const { return type_; }
  // While the world steps or delivers its events, applied after that.
  void SetType(BodyType type);
  bool IsKinematic() const { return type_ == BodyType::Kinematic; }
  // While the world steps or delivers its events, applied after that.
  void SetKinematic(bool kinematic) { SetType(kinematic ? BodyType::Kinematic : BodyType::Dynamic); }

  float Mass() const { return mass_; }
  // Must be finite and > 0 (std::invalid_argument). While the world steps or delivers its
  // events, applied after that.
  void SetMass(float mass);
  float GravityScale() const { return gravityScale_; }
  // Must be finite (std::invalid_argument). While the world steps or delivers its events,
  // applied after that.
  void SetGravityScale(float scale);
  float Drag() const { return drag_; }
  // Must be finite and >= 0 (std::invalid_argument). While the world steps or delivers its
  // events, applied after that.
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  // Must be finite and >= 0 (std::invalid_argument). While the world steps or delivers its
  // events, applied after that.
  void SetAngularDrag(float drag);
  bool Simulated() const { return simulated_; }
  // While the world steps or delivers its events, applied after that.
  void SetSimulated(bool simulated);
  bool FreezeRotation() const { return freezeRotation_; }
  // While the world steps or delivers its events, applied after that.
  void SetFreezeRotation(bool freeze);
  CollisionDetection Detection() const { return detection_; }
  // While the world steps or delivers its events, applied after that.
  void SetDetection(CollisionDetection detection);

  // Zero while the body is not in the world. A write requested while the world steps or
  // delivers its events shows only after that.
  glm::vec3 Velocity() const;
  // Ignored unless the body is dynamic, simulated and in the world when the write is applied.
  // While the world steps or delivers its events, applied after that.
  void SetVelocity(const glm::vec3& velocity);
  glm::vec3 AngularVelocity() const;
  // Ignored unless the body is dynamic, simulated and in the world when the write is applied.
  // While the world steps or delivers its events, applied after that.
  void SetAngularVelocity(const glm::vec3& radiansPerSecond);
  // Ignored unless the body is dynamic, simulated and in the world when the force is applied.
  // While the world steps or delivers its events, applied after that.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

  // The body's place in the plane (the transform's y kept).
  glm::vec3 Position() const;
  glm::quat Rotation() const;
  // Moves the body to `position` / `rotation` during the next step (a kinematic body sweeps
  // there and pushes what is in the way; a dynamic or static one is put there). The transform
  // follows after that step.
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);

  // The body is in the world (enabled, active and added; false while an add waits for the end
  // of a step).
  bool InWorld() const { return body_ != nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  // Runs `change` now, or after the step when the world is stepping.
  template <typename Change>
  void Request(Change&& change);
  void ApplySettings();
  bool Movable() const;

  std::shared_ptr<PhysicsWorld> world_;
  b2Body* body_ = nullptr;
  LifeToken life_;
  BodyType type_ = BodyType::Dynamic;
  float mass_ = 1.0f;
  float gravityScale_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool simulated_ = true;
  bool freezeRotation_ = false;
  CollisionDetection detection_ = CollisionDetection::Discrete;
  bool wanted_ = false;  // enabled and active: the body should be in the world

  // Where the world last put the transform, or took it from; a difference means a transform
  // write by game code.
  glm::vec3 syncedPosition_{0.0f};
  glm::quat syncedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  // Rotation and body angle at the last sync from the transform: the transform's rotation is
  // this one turned by the angle the body has turned since.
  glm::quat baseRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  float baseAngle_ = 0.0f;
  std::optional<glm::vec3> movePosition_;
  std::optional<glm::quat> moveRotation_;
  bool kinematicMoving_ = false;  // the last step swept a kinematic body to a target
  glm::vec3 kinematicTarget_{0.0f};
  float kinematicTargetAngle_ = 0.0f;
  float prevX_ = 0.0f, prevY_ = 0.0f, prevAngle_ = 0.0f;  // pose before the current step
};

}  // namespace engine
