#pragma once
// Handle<T>: a weak reference to a scene object or component.
//
// IsAlive() is true until the engine destroys the target; Get() then returns nullptr. A handle
// never keeps its target alive, so a closure that outlives the target (a timer, a tween, a
// worker result) holds a handle and does nothing once the target is gone.

#include "platform/engine/Object.hpp"

#include <memory>
#include <stdexcept>
#include <type_traits>

namespace engine {

template <typename T>
class Handle {
  static_assert(std::is_base_of_v<Object, T>, "Handle<T> needs a scene object or component type");

 public:
  Handle() = default;
  explicit Handle(T* target) : target_(target) {
    if (target_) life_ = target_->LifeWatch();
  }
  explicit Handle(T& target) : Handle(&target) {}
  // A handle on a derived type converts to a handle on its base.
  template <typename U>
  requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)  // NOLINT(google-explicit-constructor)
      : target_(other.Get()), life_(other.LifeWatch()) {}

  bool IsAlive() const { return target_ != nullptr && !life_.expired(); }
  T* Get() const { return IsAlive() ? target_ : nullptr; }
  explicit operator bool() const { return IsAlive(); }

  T& operator*() const { return Checked(); }
  T* operator->() const { return &Checked(); }

  std::weak_ptr<const void> LifeWatch() const { return life_; }

  friend bool operator==(const Handle& a, const Handle& b) { return a.target_ == b.target_; }

 private:
  T& Checked() const {
    if (!IsAlive()) throw std::logic_error("Handle used after its object was destroyed");
    return *target_;
  }

  T* target_ = nullptr;
  std::weak_ptr<const void> life_;
};

template <typename T>
Handle<T> MakeHandle(T& target) {
  return Handle<T>(target);
}

}  // namespace engine
