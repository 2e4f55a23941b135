#pragma once
// Object: the base of everything a scene owns (game objects and components).
//
// It carries the liveness token behind engine::Handle<T>: the token is killed when the engine
// destroys the object (at the end of the frame in which Destroy was requested), so a handle
// reads as dead from then on even though callbacks may still be unwinding.

#include "platform/engine/LifeToken.hpp"

#include <memory>

namespace engine {

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  std::weak_ptr<const void> LifeWatch() const { return life_.Watch(); }
  // False once the engine has destroyed the object.
  bool IsAlive() const { return life_.IsAlive(); }

 protected:
  Object() = default;
  void EndLife() { life_.Kill(); }

 private:
  LifeToken life_;
};

}  // namespace engine
