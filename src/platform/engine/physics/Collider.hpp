#pragma once
// Collider: the base of the shapes a physics body is made of (CircleCollider, BoxCollider,
// PolygonCollider, EdgeCollider).
//
// A collider belongs to the nearest Rigidbody in the world on its own object or an ancestor;
// without one it is a static shape of its own that follows its object's transform. Its shape
// is authored in the object's local plane coordinates (x, z), moved by `center` and scaled by
// the object's world x and z scale; its place on the body is taken when it joins the world,
// from its object's transform relative to the body's (so also right after game code moved the
// body's transform, before the body follows at the next step); disable and enable it to take
// it again. It is in the world while enabled and its object active in the hierarchy.
//
// A trigger (isTrigger) never pushes anything. Which triggers a collider overlaps is worked
// out by the world after each step: a trigger and a collider of another body, one of them
// dynamic, with layers that collide, are entered in the step in which they first overlap and
// exited in the step in which they no longer do. A moving circle is tested along the path it
// took during the step, so a fast ball crossing a thin trigger within one step still enters
// it (and exits it in the same step). Two triggers do not meet. A pair that ends because one
// side left the world ends without an exit.
//
// Events, delivered after the step through the callback boundary, to both sides, the moving
// side (a ball) first; every event the step produced is delivered, even when a handler
// switched one of its colliders off meanwhile (the change counts from the next step), but not
// to the components of an object that went inactive, and a trigger event not at all once a
// handler earlier in the delivery deactivated either side's object or asked for its destroy
// (so a ball that one trigger captured is not captured by a second one in the same step):
// - collision enter, when two solid colliders start touching (once per pair of colliders
//   until they separate): CollisionEnters() of each collider, then OnCollisionEnter of every
//   component of its object (and of its rigidbody's object when that is another one);
// - trigger enter: TriggerEnters(), then OnTriggerEnter of the same components;
// - trigger exit: TriggerExits().
// Bounciness and friction of two colliders combine as the larger bounciness and the square
// root of the product of the frictions.
//
// Authored fields shared by every collider (all optional): {"isTrigger": false, "center":
// [x, z] or [x, y, z], "bounciness": 0, "friction": 0.4}

#include "platform/engine/Collision.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GuardedSubject.hpp"
#include "platform/engine/LifeToken.hpp"
#include "platform/rx/Observable.hpp"

#include <nlohmann/json.hpp>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class b2Body;
class b2Fixture;

namespace engine {

class JsonReader;
class PhysicsWorld;
class Rigidbody;

// One piece of a collider's outline in its object's local plane coordinates (x, z).
struct ColliderShape {
  enum class Kind : int32_t { Circle = 0, Polygon = 1, Segment = 2 };
  Kind kind = Kind::Circle;
  std::vector<glm::vec2> points;  // circle: its centre; polygon: 3..8 corners; segment: two ends
  float radius = 0.0f;            // circles only
};

class Collider : public Component {
 public:
  ~Collider() override;

  bool IsTrigger() const { return isTrigger_; }
  // Rebuilds the collider's shapes; while the world steps or delivers its events, after that.
  void SetTrigger(bool trigger);
  // In the object's local plane coordinates (x, z); y is ignored.
  glm::vec3 Center() const { return {center_.x, 0.0f, center_.y}; }
  // x and z must be finite (std::invalid_argument). Rebuilds the collider's shapes; while the
  // world steps or delivers its events, after that.
  void SetCenter(const glm::vec3& center);
  float Bounciness() const { return bounciness_; }
  // In 0..1 (std::invalid_argument). Rebuilds the collider's shapes; while the world steps or
  // delivers its events, after that.
  void SetBounciness(float bounciness);
  float Friction() const { return friction_; }
  // Finite and >= 0 (std::invalid_argument). Rebuilds the collider's shapes; while the world
  // steps or delivers its events, after that.
  void SetFriction(float friction);

  // The body this collider is part of (nullptr for a static collider of its own or while it is
  // not in the world).
  Rigidbody* AttachedRigidbody() const { return attached_; }
  // In the world with a shape: enabled, its object active, joined, and big enough to collide
  // (a collider too small or flat at its object's scale stays out of the world, with a warning,
  // until it is rebuilt with a size).
  bool InWorld() const { return inWorld_ && !fixtures_.empty(); }

  rx::Observable<Collision> CollisionEnters() { return collisionEnters_.AsObservable(); }
  rx::Observable<Collider*> TriggerEnters() { return triggerEnters_.AsObservable(); }
  rx::Observable<Collider*> TriggerExits() { return triggerExits_.AsObservable(); }

 protected:
  Collider() = default;

  // The outline, unscaled, centre not yet applied. Called each time the collider joins the world.
  virtual std::vector<ColliderShape> Shapes() const = 0;
  // Reads the fields every collider has (isTrigger, center, bounciness, friction) and refuses
  // any field that is neither one of them nor in `own`, the names the collider type reads itself.
  void ReadColliderFields(const JsonReader& fields, std::initializer_list<std::string_view> own);
  // Rebuilds the collider's shapes after a size change; while the world steps or delivers its
  // events, after that. Every setter of a shape calls it.
  void ShapeChanged();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  // In the world and not asked to leave: events still reach it.
  bool Live() const { return wanted_ && inWorld_; }
  void Request(void (*change)(Collider&));

  std::shared_ptr<PhysicsWorld> world_;
  LifeToken life_;
  uint64_t serial_ = 0;  // order of joining; events and query results follow it
  bool wanted_ = false;
  bool inWorld_ = false;  // joined (a rebuild may still leave it without fixtures)
  Rigidbody* attached_ = nullptr;
  b2Body* ownBody_ = nullptr;  // the static body of a collider without a rigidbody
  std::vector<b2Fixture*> fixtures_;
  int32_t layer_ = 0;  // the object's layer the fixtures were filtered with
  // Pose of the collider's object last taken for its own static body.
  glm::vec3 syncedPosition_{0.0f};
  glm::quat syncedRotation_{1.0f, 0.0f, 0.0f, 0.0f};

  bool isTrigger_ = false;
  glm::vec2 center_{0.0f};
  float bounciness_ = 0.0f;
  float friction_ = 0.4f;

  GuardedSubject<Collision> collisionEnters_{"Collision enter"};
  GuardedSubject<Collider*> triggerEnters_{"Trigger enter"};
  GuardedSubject<Collider*> triggerExits_{"Trigger exit"};
};

// Reads [x, z] or [x, y, z] (y dropped) as a plane vector.
glm::vec2 ReadPlaneVector(const JsonReader& value);

}  // namespace engine
