/*
 * Keeps two successive samples of a Rigidbody's linear and angular velocity, moved along by one at
 * each FixedUpdate, and writes the older pair back to the body on request. Awake must have found
 * the body first, and it throws when there is none.
 */
#include "gameplay/borders/ExposeLastVelocityScript.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/JsonReader.hpp"

#include <stdexcept>

namespace Velmora::Scripts::Borders {

void ExposeLastVelocityScript::ReadFields(const nlohmann::json& fields) {
  const engine::JsonReader r(fields);
  r.KnownMembers({"rb"});
  r.Read("rb", bodyPath_);
}

void ExposeLastVelocityScript::Awake() {
  engine::GameObject* owner = bodyPath_.empty() ? &gameObject() : gameObject().Find(bodyPath_);
  rb = owner ? owner->GetComponent<engine::Rigidbody>() : nullptr;
  if (!rb) throw std::invalid_argument("ExposeLastVelocityScript: no Rigidbody at '" + bodyPath_ + "'");
}

void ExposeLastVelocityScript::FixedUpdate() {
  if (!rb) return;
  // The older sample is saved before the newer one is overwritten; in the other order both would
  // be equal. After reading 5, 4 and -4 in three steps, LastVelocity is 4.
  LastVelocity = currentLastVelocity;
  LastAngularVelocity = currentLastAngularVelocity;
  currentLastVelocity = rb->Velocity();
  currentLastAngularVelocity = rb->AngularVelocity();
}

void ExposeLastVelocityScript::ResetToPreviousVelocity() {
  if (!rb) return;
  rb->SetVelocity(LastVelocity);
  rb->SetAngularVelocity(LastAngularVelocity);
}

}  // namespace Velmora::Scripts::Borders
