/*
 * Each Add call creates an object on the scene's own runtime and hangs a Probe on it, so a test
 * can read afterwards what reached that object. Steps drives the physics world directly, without
 * the runtime's frames or clock; a test that is about game time calls RunFrames on the runtime
 * instead. The pointers and references handed out lead to components on the runtime's objects, so
 * use them only while the scene lives.
 */
#pragma once
// A small board for the physics tests: balls, walls and triggers on a runtime, stepped one
// fixed step at a time, and a component that keeps what its object heard.

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/physics/CircleCollider.hpp"
#include "platform/engine/physics/EdgeCollider.hpp"
#include "platform/engine/physics/PhysicsWorld.hpp"
#include "platform/engine/physics/Rigidbody.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

class Probe final : public Component {
 public:
  std::vector<Collision> hits;
  std::vector<Collider*> entered;
  std::function<void(const Collision&)> onHit;
  std::function<void(Collider&)> onEnter;

 protected:
  void OnCollisionEnter(const Collision& collision) override {
    // Stored before the callback runs, so a callback that looks at hits already finds this
    // collision there.
    hits.push_back(collision);
    if (onHit) onHit(collision);
  }
  void OnTriggerEnter(Collider& other) override {
    entered.push_back(&other);
    if (onEnter) onEnter(other);
  }
};

struct Ball {
  GameObject* object;
  Rigidbody* body;
  CircleCollider* collider;
  Probe* probe;
};

class PhysicsScene {
 public:
  PhysicsScene() : world(PhysicsWorld::For(runtime)) {}

  Ball AddBall(const glm::vec3& at, float radius = 0.25f, const std::string& name = "Ball") {
    GameObject& object = runtime.CreateObject(name);
    object.transform().SetPosition(at);
    auto& body = object.AddComponent<Rigidbody>();
    auto& collider = object.AddComponent<CircleCollider>();
    collider.SetRadius(radius);
    auto& probe = object.AddComponent<Probe>();
    return {&object, &body, &collider, &probe};
  }

  // A static box `size` (x by z) around `at`.
  BoxCollider& AddBox(const glm::vec3& at, const glm::vec3& size, bool trigger = false,
                      const std::string& name = "Box") {
    GameObject& object = runtime.CreateObject(name);
    object.transform().SetPosition(at);
    auto& box = object.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    object.AddComponent<Probe>();
    return box;
  }

  EdgeCollider& AddEdge(const glm::vec2& from, const glm::vec2& to, const std::string& name = "Edge") {
    GameObject& object = runtime.CreateObject(name);
    auto& edge = object.AddComponent<EdgeCollider>();
    edge.SetPoints({from, to});
    object.AddComponent<Probe>();
    return edge;
  }

  void Steps(int count) {
    for (int i = 0; i < count; ++i) world->Step();
  }

  // Has to stay declared before world: members are built in declaration order, and the constructor
  // passes runtime to PhysicsWorld::For.
  Runtime runtime;
  std::shared_ptr<PhysicsWorld> world;
};

// Dereferences without a check, so the object must carry a Probe; one built by hand needs its own.
inline Probe& ProbeOf(Component& component) { return *component.gameObject().GetComponent<Probe>(); }

// Step takes no duration, so this has to equal the world's own step. Expected distances are worked
// out from it.
constexpr float kStep = 0.02f;

}  // namespace engine::testing
