/*
 * Turns the authored paths of one capture slot into checked pointers that other components read
 * directly. ReadFields stores the paths and the multiplier without looking anything up;
 * ResolveParts does the lookups later, once the object tree exists, and publishes the parts
 * together. After that the slot has no behaviour of its own: the hexagon switches its colliders,
 * and the multiplier manager overwrites its multiplier.
 */
#include "gameplay/hexagons/AreaExposer.hpp"

#include "platform/engine/AuthoredPath.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/media/ParticleSystem.hpp"
#include "platform/engine/physics/Collider.hpp"

#include <stdexcept>

namespace Velmora::Scripts::Hexagons {

void AreaExposer::ReadFields(const nlohmann::json& fields) {
  const engine::JsonReader r(fields);
  r.Object().KnownMembers({"triggerCollider", "borderWallCollider", "borderWallTrigger", "borderWallRenderer",
                           "capturedParticleSystem", "scoreMultiplier"});
  triggerColliderPath_ = r.Required("triggerCollider").Text();
  borderWallColliderPath_ = r.Required("borderWallCollider").Text();
  borderWallTriggerPath_ = r.Required("borderWallTrigger").Text();
  borderWallRendererPath_ = r.Required("borderWallRenderer").Text();
  capturedParticleSystemPath_ = r.Required("capturedParticleSystem").Text();
  // The multiplier indexes the settings' colour lists.
  if (const auto value = r.Optional("scoreMultiplier"))
    ScoreMultiplier = value->Whole<int32_t>(kLowestMultiplier, kHighestMultiplier);
}

engine::Collider& AreaExposer::RequireCollider(const std::string& path, const char* field, bool trigger) const {
  // The lookup refuses a missing part; the flag is then compared with the kind the field needs. A
  // solid collider in a trigger's place would not give the hexagon the entries it listens for, and
  // a trigger used as the wall would not hold a ball back.
  engine::Collider& collider = engine::RequireAuthoredComponent<engine::Collider>(*this, path, field);
  if (collider.IsTrigger() != trigger)
    throw std::invalid_argument(Describe() + ": " + field + " '" + path + "' must be " +
                                (trigger ? "a trigger collider" : "a solid collider, not a trigger"));
  return collider;
}

void AreaExposer::ResolveParts() {
  if (resolved_) return;
  engine::Collider& trigger = RequireCollider(triggerColliderPath_, "triggerCollider", true);
  engine::Collider& wall = RequireCollider(borderWallColliderPath_, "borderWallCollider", false);
  engine::Collider& zone = RequireCollider(borderWallTriggerPath_, "borderWallTrigger", true);
  engine::GameObject& renderer = engine::RequireAuthoredPath(*this, borderWallRendererPath_, "borderWallRenderer");
  auto& particles = engine::RequireAuthoredComponent<engine::ParticleSystem>(*this, capturedParticleSystemPath_,
                                                                             "capturedParticleSystem");
  if (particles.gameObject().Parent() == nullptr)
    throw std::invalid_argument(Describe() + ": capturedParticleSystem '" + capturedParticleSystemPath_ +
                                "' needs a parent, which the trapped balls join");
  // Nothing is stored until every check has passed, so a throw leaves the pointers null and
  // resolved_ false, and a later call starts over from the paths.
  TriggerCollider = &trigger;
  BorderWallCollider = &wall;
  BorderWallTrigger = &zone;
  BorderWallRenderer = &renderer;
  CapturedParticleSystem = &particles;
  resolved_ = true;
}

void AreaExposer::Awake() { ResolveParts(); }

}  // namespace Velmora::Scripts::Hexagons
