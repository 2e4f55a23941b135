#pragma once
// Component: the base of every behaviour attached to a game object.
//
// Lifecycle, as game code relies on it:
// - Awake once, when the component is added to an object active in the hierarchy, or when its
//   object first becomes active in the hierarchy.
// - OnEnable each time it becomes enabled while its object is active in the hierarchy (right
//   after Awake the first time); OnDisable each time either goes off, and before OnDestroy.
// - Start once, before its first FixedUpdate/Update, in a start pass of the frame loop (right
//   after the input phase, and again right before the Update pass). A component added during
//   the Update pass or later in a frame starts in the next frame; a disabled or inactive
//   component waits until it is enabled and active.
// - FixedUpdate, Update, LateUpdate only after Start and only while enabled and active in the
//   hierarchy. Update order is creation order across the whole scene.
// - Destroy is deferred to the end of the frame: until then the component (and its object)
//   keeps receiving its callbacks in that frame, which game code relies on. At the end of the
//   frame it gets OnDisable (if enabled) and OnDestroy (only if Awake ran), then its handles
//   read as dead and it is deleted.
// - OnCollisionEnter/OnTriggerEnter arrive through SendCollisionEnter/SendTriggerEnter while
//   the object is active in the hierarchy, even when the component itself is disabled.
// Every callback is called through the callback boundary: an exception is logged, the frame
// goes on.
//
// Components are owned by their game object and never move, so the container can bind a
// component by reference (bind from instance). A derived component that needs collaborators
// declares `void Inject(di::Injector& in)`; the scene loader calls it after the fields were
// read and before the object is activated.

#include "platform/engine/Collision.hpp"
#include "platform/engine/Object.hpp"

#include <string>

namespace engine {

class GameObject;
class Runtime;
class Transform;

class Component : public Object {
 public:
  ~Component() override;

  // The object this component is attached to (std::logic_error before it is attached).
  GameObject& gameObject() const;
  Transform& transform() const;
  Runtime& runtime() const;
  bool IsAttached() const { return owner_ != nullptr; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and the object active in the hierarchy.
  bool IsActiveAndEnabled() const;
  bool IsDestroyRequested() const { return destroyRequested_; }

  // The component's type name for log lines ("Velmora::Scripts::CheeseScript").
  virtual std::string TypeName() const;
  // "CheeseScript on 'Board/Cheese'".
  std::string Describe() const;

  // Called by the physics world.
  void SendCollisionEnter(const Collision& collision);
  void SendTriggerEnter(Collider& other);

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}

 private:
  friend class GameObject;
  friend class Runtime;

  // Lifecycle transitions, each guarded; they check the state so they can be called freely.
  void CallAwake();
  void CallEnableIfActive();
  void CallDisable();
  void CallStart();
  void CallDestroy();

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableDelivered_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool destroyRequested_ = false;
  bool destroyed_ = false;  // OnDestroy time has come; no callbacks any more
};

}  // namespace engine
