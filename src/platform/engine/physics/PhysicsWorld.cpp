#include "platform/engine/physics/PhysicsWorld.hpp"

#include "platform/engine/CallbackGuard.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/Time.hpp"
#include "platform/engine/physics/Collider.hpp"
#include "platform/engine/physics/PlaneMath.hpp"
#include "platform/engine/physics/Rigidbody.hpp"
#include "platform/log/Log.hpp"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

constexpr int32_t kVelocityIterations = 8;
constexpr int32_t kPositionIterations = 3;
// Slow hits still bounce: only contacts slower than this lose their bounciness.
constexpr float kRestitutionThreshold = 0.05f;
// A kinematic body moved further than this in one step, or after more real time than one frame
// can hold in steps (game code turned it while no step ran, under a pause), is put at its new
// place instead of swept there: a sweep would push what is in the way at the speed of the
// whole jump.
constexpr float kMaxSweepAngle = 0.2617994f;  // 15 degrees
constexpr float kMaxSweepDistance = 1.0f;
constexpr double kMaxSweepGap = Time::kMaxFixedStepsPerFrame * Time::kFixedDeltaTime;
// The library's limit on a body's move per step, seen as a speed.
static_assert(PhysicsWorld::kMaxSpeed * Time::kFixedDeltaTime > b2_maxTranslation - 1e-4 &&
                  PhysicsWorld::kMaxSpeed * Time::kFixedDeltaTime < b2_maxTranslation + 1e-4,
              "kMaxSpeed must be the library's largest move per step over the fixed delta");

thread_local std::vector<std::pair<Runtime*, std::weak_ptr<PhysicsWorld>>> worlds;

// The user data getters of the library are not const.
Collider* ColliderOf(const b2Fixture* fixture) {
  return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}
Rigidbody* RigidbodyOf(const b2Body* body) {
  return reinterpret_cast<Rigidbody*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}

template <typename Report>
class Query final : public b2QueryCallback {
 public:
  explicit Query(Report report) : report_(std::move(report)) {}
  bool ReportFixture(b2Fixture* fixture) override {
    report_(fixture);
    return true;
  }

 private:
  Report report_;
};

template <typename Report>
void QueryBox(const b2World& world, const b2AABB& box, Report report) {
  Query<Report> query(std::move(report));
  world.QueryAABB(&query, box);
}

void CheckLayer(int32_t layer) {
  if (layer < 0 || layer > 31) throw std::out_of_range("Layers are 0..31, got " + std::to_string(layer));
}

// Twice the largest triangle area the points span: zero for points on one line.
float Spread(const std::vector<b2Vec2>& points) {
  float best = 0.0f;
  for (std::size_t i = 0; i < points.size(); ++i)
    for (std::size_t j = i + 1; j < points.size(); ++j)
      for (std::size_t k = j + 1; k < points.size(); ++k)
        best = std::max(best, std::fabs(b2Cross(points[j] - points[i], points[k] - points[i])));
  return best;
}

// Whether the circle fixture `circle` of a moving body, swept from `from` to the body's
// present transform, meets child `child` of `trigger`.
bool SweptCircleMeets(const b2Fixture& circle, const b2Transform& from, const b2Fixture& trigger, int32_t child) {
  const auto& shape = static_cast<const b2CircleShape&>(*circle.GetShape());
  const b2Vec2 start = b2Mul(from, shape.m_p);
  const b2Vec2 end = b2Mul(circle.GetBody()->GetTransform(), shape.m_p);
  b2DistanceInput input;
  input.proxyA.Set(trigger.GetShape(), child);
  b2DistanceProxy& path = input.proxyB;
  path.m_buffer[0] = start;
  path.m_buffer[1] = end;
  path.m_vertices = path.m_buffer;
  path.m_count = 2;
  path.m_radius = shape.m_radius;
  input.transformA = trigger.GetBody()->GetTransform();
  input.transformB.SetIdentity();
  input.useRadii = true;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  return output.distance < 10.0f * b2_epsilon;
}

}  // namespace

class PhysicsWorld::ContactFilter final : public b2ContactFilter {
 public:
  explicit ContactFilter(const PhysicsWorld& world) : world_(world) {}
  // Two triggers never meet. A trigger and a solid collider get a contact from the library while
  // their boxes overlap: it pushes nothing, and the trigger pass takes its candidates from it.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    if (a->IsSensor() && b->IsSensor()) return false;
    return world_.LayersMeet(ColliderOf(a)->layer_, ColliderOf(b)->layer_);
  }

 private:
  const PhysicsWorld& world_;
};

class PhysicsWorld::ContactListener final : public b2ContactListener {
 public:
  explicit ContactListener(PhysicsWorld& world) : world_(world) {}

  // Trigger contacts are the trigger pass's business.
  void BeginContact(b2Contact* contact) override {
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) return;
    Collider* a = ColliderOf(contact->GetFixtureA());
    Collider* b = ColliderOf(contact->GetFixtureB());
    if (world_.Touch(Key(*a, *b)) != 1) return;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    b2Body* bodyA = contact->GetFixtureA()->GetBody();
    b2Body* bodyB = contact->GetFixtureB()->GetBody();
    const b2Vec2 point = contact->GetManifold()->pointCount > 0
                             ? manifold.points[0]
                             : 0.5f * (bodyA->GetWorldCenter() + bodyB->GetWorldCenter());
    const b2Vec2 relative =
        bodyA->GetLinearVelocityFromWorldPoint(point) - bodyB->GetLinearVelocityFromWorldPoint(point);
    world_.collisionEvents_.push_back(
        {a, b, point.x, point.y, manifold.normal.x, manifold.normal.y, relative.x, relative.y});
  }

  void EndContact(b2Contact* contact) override {
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) return;
    world_.Untouch(Key(*ColliderOf(contact->GetFixtureA()), *ColliderOf(contact->GetFixtureB())));
  }

 private:
  static PairKey Key(const Collider& a, const Collider& b) { return std::minmax(a.serial_, b.serial_); }

  PhysicsWorld& world_;
};

std::shared_ptr<PhysicsWorld> PhysicsWorld::Find(Runtime& runtime) {
  for (const auto& [owner, world] : worlds)
    if (owner == &runtime)
      if (auto alive = world.lock()) return alive;
  return nullptr;
}

std::shared_ptr<PhysicsWorld> PhysicsWorld::For(Runtime& runtime) {
  if (auto existing = Find(runtime)) return existing;
  std::erase_if(worlds, [](const auto& entry) { return entry.second.expired(); });
  auto world = std::make_shared<PhysicsWorld>(runtime);
  worlds.emplace_back(&runtime, world);
  return world;
}

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : runtime_(runtime),
      lastStepRealTime_(runtime.time().RealTime()),
      world_(std::make_unique<b2World>(b2Vec2_zero)),
      listener_(std::make_unique<ContactListener>(*this)),
      filter_(std::make_unique<ContactFilter>(*this)) {
  layerMasks_.fill(~0u);
  world_->SetAllowSleeping(false);
  // Room for a busy board from the start; the buffers only grow, so a step in steady state
  // allocates nothing.
  constexpr std::size_t kRoom = 64;
  touching_.reserve(kRoom);
  for (auto* events : {&collisionEvents_, &deliveringCollisions_}) events->reserve(kRoom);
  for (auto* events : {&triggerEnters_, &triggerExits_, &deliveringEnters_, &deliveringExits_}) events->reserve(kRoom);
  for (auto* pairs : {&triggerPairs_, &overlapping_}) pairs->reserve(kRoom);
  found_.reserve(kRoom);
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(filter_.get());
  runtime_.AddFramePhase(FrameHook::FixedStep, *this);
}

PhysicsWorld::~PhysicsWorld() {
  runtime_.RemoveFramePhase(*this);
  // Bodies and colliders hold the world, so none is left here; the b2World frees the rest.
  world_->SetContactListener(nullptr);
  std::erase_if(worlds, [this](const auto& entry) { return entry.first == &runtime_ && entry.second.expired(); });
}

glm::vec3 PhysicsWorld::Gravity() const { return plane::ToWorld(world_->GetGravity()); }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
  if (!std::isfinite(gravity.x) || !std::isfinite(gravity.z)) throw std::invalid_argument("Gravity must be finite");
  world_->SetGravity(plane::ToPlane(gravity));
}

void PhysicsWorld::SetLayerCollision(int32_t layerA, int32_t layerB, bool collide) {
  CheckLayer(layerA);
  CheckLayer(layerB);
  const auto bitA = 1u << static_cast<uint32_t>(layerA);
  const auto bitB = 1u << static_cast<uint32_t>(layerB);
  auto& maskA = layerMasks_[static_cast<std::size_t>(layerA)];
  auto& maskB = layerMasks_[static_cast<std::size_t>(layerB)];
  maskA = collide ? (maskA | bitB) : (maskA & ~bitB);
  maskB = collide ? (maskB | bitA) : (maskB & ~bitA);
  for (Collider* collider : colliders_)
    for (b2Fixture* fixture : collider->fixtures_) fixture->Refilter();
}

void PhysicsWorld::ResetLayerCollisions() {
  layerMasks_.fill(~0u);
  for (Collider* collider : colliders_)
    for (b2Fixture* fixture : collider->fixtures_) fixture->Refilter();
}

bool PhysicsWorld::LayersCollide(int32_t layerA, int32_t layerB) const {
  CheckLayer(layerA);
  CheckLayer(layerB);
  return LayersMeet(layerA, layerB);
}

bool PhysicsWorld::LayersMeet(int32_t layerA, int32_t layerB) const {
  return (layerMasks_[static_cast<std::size_t>(layerA)] >> static_cast<uint32_t>(layerB) & 1u) != 0;
}

int32_t PhysicsWorld::Touch(const PairKey& key) {
  auto at = std::lower_bound(touching_.begin(), touching_.end(), key,
                             [](const auto& entry, const PairKey& k) { return entry.first < k; });
  if (at != touching_.end() && at->first == key) return ++at->second;
  touching_.insert(at, {key, 1});
  return 1;
}

void PhysicsWorld::Untouch(const PairKey& key) {
  auto at = std::lower_bound(touching_.begin(), touching_.end(), key,
                             [](const auto& entry, const PairKey& k) { return entry.first < k; });
  if (at != touching_.end() && at->first == key && --at->second <= 0) touching_.erase(at);
}

void PhysicsWorld::FlushRequests() {
  if (requests_.empty()) return;
  // The batch runs from its own buffer (a change may ask for more, which then run at once);
  // the buffers swap back afterwards, so their room is kept from step to step.
  std::vector<PendingChange> batch;
  batch.swap(flushing_);
  batch.swap(requests_);
  for (auto& [owner, change] : batch)
    if (!owner.expired()) InvokeGuarded("Physics change", change);
  batch.clear();
  if (flushing_.capacity() < batch.capacity()) flushing_.swap(batch);
}

// ---- bodies and colliders ----

void PhysicsWorld::AddBody(Rigidbody& body) {
  const Transform& transform = body.transform();
  const glm::vec3 position = transform.Position();
  const glm::quat rotation = transform.Rotation();
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position = plane::ToPlane(position);
  def.angle = plane::PlaneAngle(rotation);
  def.userData.pointer = reinterpret_cast<uintptr_t>(&body);
  body.body_ = world_->CreateBody(&def);
  body.syncedPosition_ = position;
  body.syncedRotation_ = rotation;
  body.baseRotation_ = rotation;
  body.baseAngle_ = def.angle;
  body.kinematicMoving_ = false;
  body.movePosition_.reset();
  body.moveRotation_.reset();
  rigidbodies_.push_back(&body);
  body.ApplySettings();
  ReattachColliders(body.gameObject());
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  reattaching_.clear();
  for (Collider* collider : colliders_) {
    if (collider->attached_ != &body) continue;
    DestroyFixtures(*collider);
    reattaching_.push_back(collider);  // even one moved out from under the body since it attached
  }
  world_->DestroyBody(body.body_);
  body.body_ = nullptr;
  std::erase(rigidbodies_, &body);
  ReattachColliders(body.gameObject());
}

void PhysicsWorld::AddCollider(Collider& collider) {
  collider.serial_ = nextSerial_++;
  collider.inWorld_ = true;
  collider.layer_ = collider.gameObject().Layer();
  colliders_.push_back(&collider);
  BuildFixtures(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  DestroyFixtures(collider);
  collider.inWorld_ = false;
  std::erase(colliders_, &collider);
  // Pairs with a collider that left end without an exit; events for it are dropped.
  std::erase_if(triggerPairs_,
                [&](const PairKey& key) { return key.first == collider.serial_ || key.second == collider.serial_; });
  std::erase_if(collisionEvents_, [&](const CollisionEvent& e) { return e.a == &collider || e.b == &collider; });
  auto involves = [&](const TriggerEvent& e) { return e.trigger == &collider || e.other == &collider; };
  std::erase_if(triggerEnters_, involves);
  std::erase_if(triggerExits_, involves);
  // A delivery under way skips the events of a collider that went away during it.
  for (CollisionEvent& e : deliveringCollisions_)
    if (e.a == &collider || e.b == &collider) e.a = e.b = nullptr;
  for (auto* events : {&deliveringEnters_, &deliveringExits_})
    for (TriggerEvent& e : *events)
      if (involves(e)) e.trigger = e.other = nullptr;
}

void PhysicsWorld::RebuildCollider(Collider& collider) {
  DestroyFixtures(collider);
  BuildFixtures(collider);
}

Rigidbody* PhysicsWorld::FindAttachment(const Collider& collider) const {
  for (const GameObject* object = &collider.gameObject(); object; object = object->Parent())
    if (auto* body = object->GetComponent<Rigidbody>(); body && body->body_) return body;
  return nullptr;
}

void PhysicsWorld::CollectColliders(GameObject& object) {
  for (std::size_t i = 0; i < object.ComponentCount(); ++i)
    if (auto* collider = dynamic_cast<Collider*>(&object.ComponentAt(i)); collider && collider->inWorld_)
      reattaching_.push_back(collider);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectColliders(object.Child(i));
}

void PhysicsWorld::ReattachColliders(GameObject& object) {
  CollectColliders(object);
  // In joining order, as the fixtures were first made, so Box2D sees the same order of shapes.
  std::sort(reattaching_.begin(), reattaching_.end(),
            [](const Collider* a, const Collider* b) { return a->serial_ < b->serial_; });
  reattaching_.erase(std::unique(reattaching_.begin(), reattaching_.end()), reattaching_.end());
  for (Collider* collider : reattaching_) {
    Rigidbody* wanted = FindAttachment(*collider);
    if (wanted == collider->attached_ && (wanted || collider->ownBody_)) continue;
    DestroyFixtures(*collider);
    BuildFixtures(*collider);
  }
  reattaching_.clear();
}

void PhysicsWorld::BuildFixtures(Collider& collider) {
  const Transform& transform = collider.transform();
  const glm::vec3 position = transform.Position();
  const glm::quat rotation = transform.Rotation();
  const b2Transform pose(plane::ToPlane(position), b2Rot(plane::PlaneAngle(rotation)));

  Rigidbody* attached = FindAttachment(collider);
  b2Body* body = nullptr;
  b2Transform local;  // the collider's pose on its body
  if (attached) {
    body = attached->body_;
    // From the two transforms, not from the body: game code may have moved the body's transform
    // since the last step, and the body gets there only at the next one.
    const Transform& bodyTransform = attached->transform();
    const b2Transform bodyPose(plane::ToPlane(bodyTransform.Position()),
                               b2Rot(plane::PlaneAngle(bodyTransform.Rotation())));
    local = b2MulT(bodyPose, pose);
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = pose.p;
    def.angle = pose.q.GetAngle();
    body = world_->CreateBody(&def);
    collider.ownBody_ = body;
    collider.syncedPosition_ = position;
    collider.syncedRotation_ = rotation;
    local.SetIdentity();
  }
  collider.attached_ = attached;

  const glm::vec3 lossy = transform.LossyScale();
  const b2Vec2 scale(std::fabs(lossy.x), std::fabs(lossy.z));
  auto place = [&](const glm::vec2& point) {
    const glm::vec2 moved = point + collider.center_;
    return b2Mul(local, b2Vec2(moved.x * scale.x, moved.y * scale.y));
  };

  b2FixtureDef def;
  def.density = 1.0f;
  def.friction = collider.friction_;
  def.restitution = collider.bounciness_;
  def.restitutionThreshold = kRestitutionThreshold;
  def.isSensor = collider.isTrigger_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);

  for (const ColliderShape& piece : collider.Shapes()) {
    switch (piece.kind) {
      case ColliderShape::Kind::Circle: {
        b2CircleShape circle;
        circle.m_p = place(piece.points.at(0));
        circle.m_radius = piece.radius * std::max(scale.x, scale.y);
        if (!(circle.m_radius > b2_linearSlop)) {
          logging::Warning("{} is too small to collide and stays out of the physics world", collider.Describe());
          break;
        }
        def.shape = &circle;
        collider.fixtures_.push_back(body->CreateFixture(&def));
        break;
      }
      case ColliderShape::Kind::Polygon: {
        std::vector<b2Vec2> points;
        for (const glm::vec2& point : piece.points) points.push_back(place(point));
        if (points.size() < 3 || points.size() > b2_maxPolygonVertices ||
            Spread(points) < 4.0f * b2_linearSlop * b2_linearSlop) {
          logging::Warning("{} has no inside and stays out of the physics world", collider.Describe());
          break;
        }
        b2PolygonShape polygon;
        polygon.Set(points.data(), static_cast<int32>(points.size()));
        def.shape = &polygon;
        collider.fixtures_.push_back(body->CreateFixture(&def));
        break;
      }
      case ColliderShape::Kind::Segment: {
        const b2Vec2 from = place(piece.points.at(0));
        const b2Vec2 to = place(piece.points.at(1));
        if (b2Distance(from, to) <= b2_linearSlop) break;
        b2EdgeShape edge;
        edge.SetTwoSided(from, to);
        def.shape = &edge;
        collider.fixtures_.push_back(body->CreateFixture(&def));
        break;
      }
    }
  }
  if (attached) ApplyMass(*attached);
}

void PhysicsWorld::DestroyFixtures(Collider& collider) {
  for (b2Fixture* fixture : collider.fixtures_) fixture->GetBody()->DestroyFixture(fixture);
  collider.fixtures_.clear();
  if (collider.ownBody_) world_->DestroyBody(collider.ownBody_);
  collider.ownBody_ = nullptr;
  if (Rigidbody* attached = std::exchange(collider.attached_, nullptr)) ApplyMass(*attached);
}

void PhysicsWorld::ApplyMass(Rigidbody& body) {
  b2Body* b = body.body_;
  if (!b) return;
  b->ResetMassData();
  if (b->GetType() != b2_dynamicBody) return;
  b2MassData mass;
  b->GetMassData(&mass);
  if (b->GetFixtureList() && mass.mass > 0.0f) {
    // Density 1 gave the shape's area as mass; the inertia scales with it.
    mass.I *= body.mass_ / mass.mass;
  } else {
    mass.center = b2Vec2_zero;
    mass.I = 0.0f;
  }
  mass.mass = body.mass_;
  b->SetMassData(&mass);
}

// ---- the step ----

void PhysicsWorld::SyncFromTransforms(bool afterGap) {
  const float dt = static_cast<float>(Time::kFixedDeltaTime);
  for (Rigidbody* body : rigidbodies_) {
    b2Body* b = body->body_;
    Transform& transform = body->transform();
    const bool explicitMove = body->movePosition_ || body->moveRotation_;
    if (explicitMove) {
      // The transform shows the target from this step on; the body gets there below.
      if (body->movePosition_) transform.SetPosition(*body->movePosition_);
      if (body->moveRotation_) transform.SetRotation(*body->moveRotation_);
      body->movePosition_.reset();
      body->moveRotation_.reset();
    }
    const glm::vec3 position = transform.Position();
    const glm::quat rotation = transform.Rotation();
    const bool moved = position != body->syncedPosition_ || rotation != body->syncedRotation_;
    if (moved) {
      const b2Vec2 target = plane::ToPlane(position);
      const float angle = plane::PlaneAngle(rotation);
      const float turn = plane::WrapAngle(angle - b->GetAngle());
      const b2Vec2 shift = target - b->GetPosition();
      const bool kinematic = b->GetType() == b2_kinematicBody && b->IsEnabled();
      if (kinematic && !afterGap && std::fabs(turn) <= kMaxSweepAngle && shift.Length() <= kMaxSweepDistance) {
        // Sweep there during this step, so what is in the way is pushed.
        const float targetAngle = b->GetAngle() + turn;
        b->SetLinearVelocity((1.0f / dt) * shift);
        b->SetAngularVelocity(turn / dt);
        body->kinematicMoving_ = true;
        body->kinematicTarget_ = position;
        body->kinematicTargetAngle_ = targetAngle;
        body->baseAngle_ = targetAngle;
      } else if (kinematic) {
        // Too far, or moved while no step ran: put there, still.
        const float targetAngle = b->GetAngle() + turn;
        b->SetTransform(target, targetAngle);
        b->SetLinearVelocity(b2Vec2_zero);
        b->SetAngularVelocity(0.0f);
        body->kinematicMoving_ = false;
        body->baseAngle_ = targetAngle;
      } else {
        b->SetTransform(target, angle);
        body->kinematicMoving_ = false;
        body->baseAngle_ = angle;
      }
      body->syncedPosition_ = position;
      body->syncedRotation_ = rotation;
      body->baseRotation_ = rotation;
    } else if (body->kinematicMoving_) {
      body->kinematicMoving_ = false;
      if (b->GetType() == b2_kinematicBody) {
        // Arrived: stand exactly on the target, still.
        b->SetTransform(plane::ToPlane(body->kinematicTarget_), body->kinematicTargetAngle_);
        b->SetLinearVelocity(b2Vec2_zero);
        b->SetAngularVelocity(0.0f);
      }
    }
    body->prevX_ = b->GetPosition().x;
    body->prevY_ = b->GetPosition().y;
    body->prevAngle_ = b->GetAngle();
  }
  for (Collider* collider : colliders_) {
    GameObject& object = collider->gameObject();
    if (object.Layer() != collider->layer_) {
      collider->layer_ = object.Layer();
      for (b2Fixture* fixture : collider->fixtures_) fixture->Refilter();
    }
    if (!collider->ownBody_) continue;
    const glm::vec3 position = object.transform().Position();
    const glm::quat rotation = object.transform().Rotation();
    if (position == collider->syncedPosition_ && rotation == collider->syncedRotation_) continue;
    collider->ownBody_->SetTransform(plane::ToPlane(position), plane::PlaneAngle(rotation));
    collider->syncedPosition_ = position;
    collider->syncedRotation_ = rotation;
  }
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody* body : rigidbodies_) {
    const b2Body* b = body->body_;
    if (b->GetType() != b2_dynamicBody || !b->IsEnabled()) continue;
    const b2Vec2 position = b->GetPosition();
    const float angle = b->GetAngle();
    if (position.x == body->prevX_ && position.y == body->prevY_ && angle == body->prevAngle_) continue;
    Transform& transform = body->transform();
    transform.SetPosition(plane::ToWorld(position, body->syncedPosition_.y));
    if (angle != body->prevAngle_) transform.SetRotation(plane::TurnOf(angle - body->baseAngle_) * body->baseRotation_);
    body->syncedPosition_ = transform.Position();
    body->syncedRotation_ = transform.Rotation();
  }
}

void PhysicsWorld::TriggerPass() {
  // The candidates are the library's trigger contacts: one for each trigger and solid fixture
  // whose enlarged boxes overlap after the step, which covers every pair that overlaps now or
  // met along the way (a moving body's box spans its whole step).
  found_.clear();
  for (b2Contact* contact = world_->GetContactList(); contact; contact = contact->GetNext()) {
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    if (fixtureA->IsSensor() == fixtureB->IsSensor()) continue;
    const bool aIsTrigger = fixtureA->IsSensor();
    const b2Fixture& triggerFixture = aIsTrigger ? *fixtureA : *fixtureB;
    const b2Fixture& candidate = aIsTrigger ? *fixtureB : *fixtureA;
    const int32_t triggerChild = aIsTrigger ? contact->GetChildIndexA() : contact->GetChildIndexB();
    const int32_t candidateChild = aIsTrigger ? contact->GetChildIndexB() : contact->GetChildIndexA();
    Collider* trigger = ColliderOf(&triggerFixture);
    Collider* other = ColliderOf(&candidate);
    if (!trigger->Live() || !other->Live()) continue;
    const b2Body* triggerBody = triggerFixture.GetBody();
    const b2Body* otherBody = candidate.GetBody();
    if (!triggerBody->IsEnabled() || !otherBody->IsEnabled()) continue;
    if (otherBody->GetType() != b2_dynamicBody && triggerBody->GetType() != b2_dynamicBody) continue;
    if (!LayersMeet(trigger->layer_, other->layer_)) continue;
    const bool atEnd = b2TestOverlap(triggerFixture.GetShape(), triggerChild, candidate.GetShape(), candidateChild,
                                     triggerBody->GetTransform(), otherBody->GetTransform());
    bool met = atEnd;
    const Rigidbody* mover = RigidbodyOf(otherBody);
    if (!met && mover && otherBody->GetType() == b2_dynamicBody &&
        candidate.GetShape()->GetType() == b2Shape::e_circle) {
      const b2Transform from(b2Vec2(mover->prevX_, mover->prevY_), b2Rot(mover->prevAngle_));
      met = SweptCircleMeets(candidate, from, triggerFixture, triggerChild);
    }
    if (met) found_.push_back({{trigger->serial_, other->serial_}, trigger, other, atEnd});
  }
  // One entry per pair of colliders, in joining order.
  std::sort(found_.begin(), found_.end(), [](const Found& x, const Found& y) { return x.key < y.key; });
  std::size_t kept = 0;
  for (std::size_t i = 0; i < found_.size(); ++i) {
    if (kept > 0 && found_[kept - 1].key == found_[i].key)
      found_[kept - 1].atEnd = found_[kept - 1].atEnd || found_[i].atEnd;
    else
      found_[kept++] = found_[i];
  }
  found_.resize(kept);

  overlapping_.clear();
  for (const Found& pair : found_) {
    const bool before = std::binary_search(triggerPairs_.begin(), triggerPairs_.end(), pair.key);
    if (!before) triggerEnters_.push_back({pair.trigger, pair.other});
    if (pair.atEnd)
      overlapping_.push_back(pair.key);
    else if (!before)
      triggerExits_.push_back({pair.trigger, pair.other});  // crossed within this one step
  }
  auto colliderWith = [this](uint64_t serial) {
    auto at = std::lower_bound(colliders_.begin(), colliders_.end(), serial,
                               [](const Collider* c, uint64_t s) { return c->serial_ < s; });
    return at != colliders_.end() && (*at)->serial_ == serial ? *at : nullptr;
  };
  for (const PairKey& key : triggerPairs_) {
    if (std::binary_search(overlapping_.begin(), overlapping_.end(), key)) continue;
    Collider* trigger = colliderWith(key.first);
    Collider* other = colliderWith(key.second);
    if (trigger && other) triggerExits_.push_back({trigger, other});
  }
  std::sort(triggerExits_.begin(), triggerExits_.end(), [](const TriggerEvent& x, const TriggerEvent& y) {
    return std::pair(x.trigger->serial_, x.other->serial_) < std::pair(y.trigger->serial_, y.other->serial_);
  });
  triggerPairs_.swap(overlapping_);
}

namespace {

// Calls `send` for every component that hears about `collider`'s contacts: those of its
// object, then those of its rigidbody's object when that is another one. The objects and their
// component counts are taken first, so a component added meanwhile hears from the next event.
template <typename Send>
void ForEachListener(Collider& collider, Send&& send) {
  GameObject& own = collider.gameObject();
  Rigidbody* body = collider.AttachedRigidbody();
  GameObject* carrier = body && &body->gameObject() != &own ? &body->gameObject() : nullptr;
  const std::size_t ownCount = own.ComponentCount();
  const std::size_t carrierCount = carrier ? carrier->ComponentCount() : 0;
  for (std::size_t i = 0; i < ownCount; ++i) send(own.ComponentAt(i));
  for (std::size_t i = 0; i < carrierCount; ++i) send(carrier->ComponentAt(i));
}

// Game code took the collider out of play: its object is inactive, or a destroy was asked for
// the collider, its object or one of the object's ancestors.
bool OutOfPlay(const Collider& collider) {
  if (collider.IsDestroyRequested() || !collider.gameObject().ActiveInHierarchy()) return true;
  for (const GameObject* object = &collider.gameObject(); object; object = object->Parent())
    if (object->IsDestroyRequested()) return true;
  return false;
}

bool IsMoving(const Collider& collider) {
  const Rigidbody* body = collider.AttachedRigidbody();
  return body && body->Type() == BodyType::Dynamic;
}

}  // namespace

void PhysicsWorld::Deliver() {
  // The events go to buffers of their own, so handlers may cause new ones; the buffers keep
  // their room from step to step.
  deliveringCollisions_.swap(collisionEvents_);
  deliveringEnters_.swap(triggerEnters_);
  deliveringExits_.swap(triggerExits_);
  struct Done {
    PhysicsWorld& world;
    ~Done() {
      world.deliveringCollisions_.clear();
      world.deliveringEnters_.clear();
      world.deliveringExits_.clear();
    }
  } done{*this};

  // Every report of the step is delivered, also after a handler switched one of its colliders
  // off (a border that gave way still hears the other balls that hit it in the same step);
  // components of an object that went inactive hear nothing (Component::Send...). The moving
  // side (the ball) hears first.
  for (std::size_t i = 0; i < deliveringCollisions_.size(); ++i) {
    const CollisionEvent event = deliveringCollisions_[i];
    if (!event.a) continue;
    const bool bFirst = !IsMoving(*event.a) && IsMoving(*event.b);
    for (int turn = 0; turn < 2; ++turn) {
      if (!deliveringCollisions_[i].a) break;  // a collider went away meanwhile
      const int side = bFirst ? 1 - turn : turn;
      Collider& self = side == 0 ? *event.a : *event.b;
      Collider& other = side == 0 ? *event.b : *event.a;
      const float sign = side == 0 ? 1.0f : -1.0f;  // the event is told from a's side
      Collision collision;
      collision.collider = &other;
      collision.gameObject = &other.gameObject();
      collision.point = plane::ToWorld({event.pointX, event.pointY}, self.transform().Position().y);
      collision.normal = plane::ToWorld({-sign * event.normalX, -sign * event.normalY});
      collision.relativeVelocity = plane::ToWorld({sign * event.relativeX, sign * event.relativeY});
      self.collisionEnters_.Publish(collision);
      ForEachListener(self, [&](Component& listener) { listener.SendCollisionEnter(collision); });
    }
  }

  // Trigger events go to the side that entered (the ball) first, then to the trigger; an event
  // whose side was taken out of play earlier in this delivery (a ball captured by another
  // trigger, or by its own handler) is dropped, so a ball is captured once.
  for (auto* events : {&deliveringEnters_, &deliveringExits_})
    for (TriggerEvent& event : *events) {
      event.triggerOutBefore = OutOfPlay(*event.trigger);
      event.otherOutBefore = OutOfPlay(*event.other);
    }
  auto dropped = [](const TriggerEvent& event) {
    return !event.trigger || (!event.triggerOutBefore && OutOfPlay(*event.trigger)) ||
           (!event.otherOutBefore && OutOfPlay(*event.other));
  };
  for (std::size_t i = 0; i < deliveringEnters_.size(); ++i) {
    if (dropped(deliveringEnters_[i])) continue;
    Collider& trigger = *deliveringEnters_[i].trigger;
    Collider& other = *deliveringEnters_[i].other;
    other.triggerEnters_.Publish(&trigger);
    ForEachListener(other, [&](Component& listener) { listener.SendTriggerEnter(trigger); });
    if (dropped(deliveringEnters_[i])) continue;
    trigger.triggerEnters_.Publish(&other);
    ForEachListener(trigger, [&](Component& listener) { listener.SendTriggerEnter(other); });
  }
  for (std::size_t i = 0; i < deliveringExits_.size(); ++i) {
    if (dropped(deliveringExits_[i])) continue;
    Collider& trigger = *deliveringExits_[i].trigger;
    Collider& other = *deliveringExits_[i].other;
    other.triggerExits_.Publish(&trigger);
    if (dropped(deliveringExits_[i])) continue;
    trigger.triggerExits_.Publish(&other);
  }
}

void PhysicsWorld::Step() {
  if (busy_) throw std::logic_error("The physics world cannot step while it steps");
  const double now = runtime_.time().RealTime();
  const bool afterGap = now - lastStepRealTime_ > kMaxSweepGap;
  lastStepRealTime_ = now;
  SyncFromTransforms(afterGap);
  busy_ = true;
  struct EndOfStep {
    PhysicsWorld& world;
    ~EndOfStep() {
      world.busy_ = false;
      world.FlushRequests();
    }
  } end{*this};
  world_->Step(static_cast<float>(Time::kFixedDeltaTime), kVelocityIterations, kPositionIterations);
  ++stepCount_;
  WriteBack();
  TriggerPass();
  Deliver();
}

void PhysicsWorld::RunPhase(Runtime& /*runtime*/) { Step(); }

// ---- queries ----

Collider* PhysicsWorld::OverlapPoint(const glm::vec3& point, uint32_t layerMask, bool includeTriggers) const {
  const b2Vec2 p = plane::ToPlane(point);
  b2AABB box;
  box.lowerBound = p - b2Vec2(b2_linearSlop, b2_linearSlop);
  box.upperBound = p + b2Vec2(b2_linearSlop, b2_linearSlop);
  Collider* best = nullptr;
  QueryBox(*world_, box, [&](b2Fixture* fixture) {
    Collider* collider = ColliderOf(fixture);
    if (!collider->Live() || (collider->isTrigger_ && !includeTriggers)) return;
    if ((layerMask >> static_cast<uint32_t>(collider->gameObject().Layer()) & 1u) == 0) return;
    if (!fixture->TestPoint(p)) return;
    if (!best || collider->serial_ < best->serial_) best = collider;
  });
  return best;
}

std::vector<Collider*> PhysicsWorld::OverlapCircle(const glm::vec3& center, float radius, uint32_t layerMask,
                                                   bool includeTriggers) const {
  if (!std::isfinite(radius) || radius < 0.0f) throw std::invalid_argument("OverlapCircle needs a radius >= 0");
  b2CircleShape circle;
  circle.m_p = plane::ToPlane(center);
  circle.m_radius = radius;
  b2Transform identity;
  identity.SetIdentity();
  b2AABB box;
  circle.ComputeAABB(&box, identity, 0);
  std::vector<Collider*> out;
  QueryBox(*world_, box, [&](b2Fixture* fixture) {
    Collider* collider = ColliderOf(fixture);
    if (!collider->Live() || (collider->isTrigger_ && !includeTriggers)) return;
    if ((layerMask >> static_cast<uint32_t>(collider->gameObject().Layer()) & 1u) == 0) return;
    if (std::find(out.begin(), out.end(), collider) != out.end()) return;
    for (int32_t child = 0; child < fixture->GetShape()->GetChildCount(); ++child)
      if (b2TestOverlap(&circle, 0, fixture->GetShape(), child, identity, fixture->GetBody()->GetTransform())) {
        out.push_back(collider);
        return;
      }
  });
  std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->serial_ < b->serial_; });
  return out;
}

}  // namespace engine
