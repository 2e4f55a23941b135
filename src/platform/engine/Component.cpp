/*
 * Delivers lifecycle and contact callbacks to a component, using state flags to decide whether
 * each is due. The flags change before the guarded call, so a callback that throws or re-enters a
 * transition is not delivered twice. Enabling may wake the component first, and disabling answers
 * only an OnEnable that was delivered.
 */
#include "platform/engine/Component.hpp"

#include "platform/engine/CallbackGuard.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <typeinfo>

namespace engine {

Component::~Component() = default;

GameObject& Component::gameObject() const {
  if (!owner_) throw std::logic_error("Component " + TypeName() + " is not attached to a game object");
  return *owner_;
}

Transform& Component::transform() const { return gameObject().transform(); }

Runtime& Component::runtime() const { return gameObject().runtime(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is still recorded, but a detached or destroyed component gets no callback.
  if (!owner_ || destroyed_) return;
  if (enabled)
    CallEnableIfActive();
  else
    CallDisable();
}

std::string Component::TypeName() const {
  // typeid of the dereferenced object gives the most derived class, not Component.
  const char* mangled = typeid(*this).name();
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so it must be released with free.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

std::string Component::Describe() const {
  return owner_ ? TypeName() + " on '" + owner_->Path() + "'" : TypeName() + " (detached)";
}

void Component::SendCollisionEnter(const Collision& collision) {
  // enabled_ is left out on purpose: contacts also reach a disabled component, but not one that
  // has yet to wake.
  if (destroyed_ || !awoken_ || !owner_ || !owner_->ActiveInHierarchy()) return;
  InvokeGuarded(
      "OnCollisionEnter", [this] { return Describe(); }, [&] { OnCollisionEnter(collision); });
}

void Component::SendTriggerEnter(Collider& other) {
  if (destroyed_ || !awoken_ || !owner_ || !owner_->ActiveInHierarchy()) return;
  InvokeGuarded(
      "OnTriggerEnter", [this] { return Describe(); }, [&] { OnTriggerEnter(other); });
}

void Component::CallAwake() {
  if (awoken_ || destroyed_) return;
  // Set even if Awake then throws, so a failed Awake is not retried.
  awoken_ = true;
  InvokeGuarded(
      "Awake", [this] { return Describe(); }, [this] { Awake(); });
}

void Component::CallEnableIfActive() {
  if (enableDelivered_ || destroyed_ || !IsActiveAndEnabled()) return;
  // OnEnable must never precede Awake, whichever path led here.
  if (!awoken_) CallAwake();
  // Awake may have disabled the component or deactivated its object.
  if (enableDelivered_ || destroyed_ || !IsActiveAndEnabled()) return;
  // Records that an OnDisable is now owed.
  enableDelivered_ = true;
  InvokeGuarded(
      "OnEnable", [this] { return Describe(); }, [this] { OnEnable(); });
}

void Component::CallDisable() {
  // Does not look at enabled_, which SetEnabled has already cleared by now. Without a delivered
  // OnEnable there is nothing to undo, so repeated calls are harmless.
  if (!enableDelivered_) return;
  enableDelivered_ = false;
  InvokeGuarded(
      "OnDisable", [this] { return Describe(); }, [this] { OnDisable(); });
}

void Component::CallStart() {
  if (started_ || destroyed_) return;
  // Disabling and enabling again does not reset this, so Start runs at most once.
  started_ = true;
  InvokeGuarded(
      "Start", [this] { return Describe(); }, [this] { Start(); });
}

// Does not send OnDisable itself; CallDisable has to run first for OnDisable to come before
// OnDestroy.
void Component::CallDestroy() {
  if (destroyed_) return;
  destroyed_ = true;
  // A component that never woke has set nothing up in Awake, so it is marked destroyed without a
  // callback.
  if (awoken_)
    InvokeGuarded(
        "OnDestroy", [this] { return Describe(); }, [this] { OnDestroy(); });
}

}  // namespace engine
