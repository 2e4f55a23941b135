#pragma once
// PhysicsWorld: the two-dimensional rigid-body world of one runtime (see Rigidbody.hpp for the
// plane and the units, Collider.hpp for shapes and events).
//
// One world per runtime, made when first asked for (For) and kept while anything holds it:
// every body and collider in the world does, and so may game code that sets it up or queries
// it. It registers itself at FrameHook::FixedStep, so it steps once per fixed step of game
// time (none while the time scale is 0). A holder must not keep it past its runtime.
//
// One step, in this order:
//   1. bodies whose transform game code moved since the last step are put there (kinematic
//      ones sweep there during this step, pushing what is in the way, unless the move is too
//      far for one step or came while no step ran: then they are put there too), layer
//      changes are taken;
//   2. the simulation advances one fixed delta; dynamic bodies write their pose back to their
//      transforms (y and tilt kept);
//   3. the trigger overlap pass (Collider.hpp), over the library's trigger contacts (boxes that
//      overlap) rather than a query per trigger;
//   4. events: collision enters in the order the contacts began, then trigger enters, then
//      trigger exits, each in the order the colliders joined the world; each goes to the
//      moving side first (the ball), then to the other; a trigger event whose side was taken
//      out of play (deactivated, destroy asked for) earlier in this delivery is dropped;
//   5. the changes requested during 2 to 4 are applied, in the order requested.
// The same inputs give the same results: nothing depends on addresses, and real time only
// through the "no step ran" rule of 1 (headless runs advance it by a fixed frame delta).
// A step in steady state allocates nothing: its working buffers keep their room.
//
// Layers: every pair of layers collides unless SetLayerCollision turns it off; a layer pair
// that does not collide neither touches nor triggers. A scene file may author the pairs that
// do not collide (SceneManager.hpp); the scene sets them when it loads and
// ResetLayerCollisions puts every pair back when it unloads.

#include "platform/engine/FramePhase.hpp"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Runtime;

class PhysicsWorld final : public IFramePhase {
 public:
  // The runtime's world, made on first use.
  // The fastest a body moves, in units per second of game time: the simulation moves a body at
  // most two units per fixed step, so a faster body covers only that much and is slowed to it.
  // Authored speeds (a shot's impulse over the ball's mass) must stay below it.
  static constexpr float kMaxSpeed = 100.0f;

  static std::shared_ptr<PhysicsWorld> For(Runtime& runtime);
  // The runtime's world when one is alive, else nullptr.
  static std::shared_ptr<PhysicsWorld> Find(Runtime& runtime);

  explicit PhysicsWorld(Runtime& runtime);
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld() override;

  Runtime& runtime() const { return runtime_; }

  // World gravity (y ignored); zero unless set.
  glm::vec3 Gravity() const;
  void SetGravity(const glm::vec3& gravity);

  // Layers 0..31 (std::out_of_range otherwise).
  void SetLayerCollision(int32_t layerA, int32_t layerB, bool collide);
  bool LayersCollide(int32_t layerA, int32_t layerB) const;
  // Every pair of layers collides again.
  void ResetLayerCollisions();

  // Queries on the world as it stands (y of the arguments ignored). Colliders whose object's
  // layer is in `layerMask` (bit n for layer n); results in joining order.
  Collider* OverlapPoint(const glm::vec3& point, uint32_t layerMask = ~0u, bool includeTriggers = true) const;
  std::vector<Collider*> OverlapCircle(const glm::vec3& center, float radius, uint32_t layerMask = ~0u,
                                       bool includeTriggers = true) const;

  // One fixed step now (the frame loop calls it through RunPhase).
  void Step();
  void RunPhase(Runtime& runtime) override;
  int64_t StepCount() const { return stepCount_; }
  // A step or its event delivery is running: body changes wait for its end.
  bool Busy() const { return busy_; }

  std::size_t BodyCount() const { return rigidbodies_.size(); }
  std::size_t ColliderCount() const { return colliders_.size(); }

  // The library's world behind this one, read-only: there for benchmarks that compare a step
  // against bare Box2D on the same bodies. Game code goes through the components.
  const b2World& NativeWorld() const { return *world_; }

 private:
  friend class Rigidbody;
  friend class Collider;
  class ContactListener;
  class ContactFilter;

  struct CollisionEvent {
    Collider* a;
    Collider* b;
    float pointX, pointY;
    float normalX, normalY;      // from a towards b
    float relativeX, relativeY;  // a's velocity minus b's at the point
  };
  struct TriggerEvent {
    Collider* trigger;
    Collider* other;  // never a trigger
    // Out of play (see OutOfPlay in PhysicsWorld.cpp) when the delivery began; set by Deliver.
    bool triggerOutBefore = false;
    bool otherOutBefore = false;
  };
  using PairKey = std::pair<uint64_t, uint64_t>;
  using PendingChange = std::pair<std::weak_ptr<const void>, std::function<void()>>;
  // A trigger pair the trigger pass found in this step.
  struct Found {
    PairKey key;
    Collider* trigger;
    Collider* other;
    bool atEnd;  // still overlapping when the step ended (else only met along the way)
  };

  // Runs `change` now, or at the end of the step when busy; dropped when `owner` is gone then.
  template <typename Change>
  void Request(std::weak_ptr<const void> owner, Change&& change) {
    if (busy_)
      requests_.emplace_back(std::move(owner), std::function<void()>(std::forward<Change>(change)));
    else
      change();
  }
  // LayersCollide without the range checks, for layers known to be valid.
  bool LayersMeet(int32_t layerA, int32_t layerB) const;
  // Counts one more (one less) touching shape pair of two solid colliders; Touch returns the count.
  int32_t Touch(const PairKey& key);
  void Untouch(const PairKey& key);

  // Called by the components (through Request, so never while busy).
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void RebuildCollider(Collider& collider);
  void ApplyMass(Rigidbody& body);
  // Gives the colliders on `object` and below it, and those in reattaching_ already, the body
  // they belong to now. Only those can change when a body on `object` comes or goes.
  void ReattachColliders(GameObject& object);
  void CollectColliders(GameObject& object);

  void BuildFixtures(Collider& collider);
  void DestroyFixtures(Collider& collider);
  Rigidbody* FindAttachment(const Collider& collider) const;

  // `afterGap`: more real time passed since the last step than steps can account for.
  void SyncFromTransforms(bool afterGap);
  void WriteBack();
  void TriggerPass();
  void Deliver();
  void FlushRequests();

  Runtime& runtime_;
  double lastStepRealTime_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<ContactListener> listener_;
  std::unique_ptr<ContactFilter> filter_;
  std::array<uint32_t, 32> layerMasks_{};
  std::vector<Rigidbody*> rigidbodies_;
  std::vector<Collider*> colliders_;    // joining order
  std::vector<Collider*> reattaching_;  // ReattachColliders' working list, kept for its capacity
  uint64_t nextSerial_ = 1;
  // Solid colliders in contact, sorted: number of touching shape pairs.
  std::vector<std::pair<PairKey, int32_t>> touching_;
  std::vector<CollisionEvent> collisionEvents_;
  std::vector<PairKey> triggerPairs_;  // (trigger, other) overlapping after the last pass, sorted
  std::vector<TriggerEvent> triggerEnters_;
  std::vector<TriggerEvent> triggerExits_;
  std::vector<PendingChange> requests_;
  // Working buffers, kept so that a step in steady state allocates nothing: the trigger pass's
  // finds and overlaps, the events being delivered (a collider that goes away meanwhile has
  // its events cleared), the changes being applied.
  std::vector<Found> found_;
  std::vector<PairKey> overlapping_;
  std::vector<CollisionEvent> deliveringCollisions_;
  std::vector<TriggerEvent> deliveringEnters_;
  std::vector<TriggerEvent> deliveringExits_;
  std::vector<PendingChange> flushing_;
  int64_t stepCount_ = 0;
  bool busy_ = false;
};

}  // namespace engine
