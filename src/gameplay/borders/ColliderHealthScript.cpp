#include "gameplay/borders/ColliderHealthScript.hpp"

#include "platform/engine/AuthoredPath.hpp"
#include "platform/engine/CallbackGuard.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/media/ParticleSystem.hpp"
#include "platform/engine/scene/SceneManager.hpp"
#include "platform/engine/tween/TweenManager.hpp"

#include "gameplay/borders/ExposeLastVelocityScript.hpp"

#include <stdexcept>

namespace Velmora::Scripts::Borders {

void ColliderHealthScript::ReadFields(const nlohmann::json& fields) {
  const engine::JsonReader r(fields);
  r.KnownMembers({"borderCollider", "borderTransform", "hitParticleTemplate", "initialWidth", "widthMultiplier",
                  "hitLimit", "nextCollider"});
  r.Read("borderCollider", borderColliderPath_);
  r.Read("borderTransform", borderTransformPath_);
  r.Read("hitParticleTemplate", hitParticleTemplatePath_);
  r.Read("nextCollider", nextColliderPath_);
  if (const auto value = r.Optional("initialWidth")) initialWidth = value->Float(0.0f);
  if (const auto value = r.Optional("widthMultiplier")) widthMultiplier = value->Float(0.0f);
  if (const auto value = r.Optional("hitLimit")) hitLimit = value->Whole<int32_t>(1);
}

engine::GameObject* ColliderHealthScript::Resolve(const std::string& path, const char* field) const {
  return &engine::RequireAuthoredPath(*this, path, field);
}

void ColliderHealthScript::Awake() {
  borderCollider = Resolve(borderColliderPath_, "borderCollider")->GetComponent<engine::Collider>();
  if (!borderCollider)
    throw std::invalid_argument("ColliderHealthScript: no collider at '" + borderColliderPath_ + "'");
  borderTransform = Resolve(borderTransformPath_, "borderTransform");
  if (!hitParticleTemplatePath_.empty()) hitParticleTemplate = Resolve(hitParticleTemplatePath_, "hitParticleTemplate");
  if (!nextColliderPath_.empty())
    nextCollider = Resolve(nextColliderPath_, "nextCollider")->GetComponent<ColliderHealthScript>();
  initialXScale = borderTransform->transform().LocalScale().x;
  hits_ = borderCollider->CollisionEnters().Subscribe([this](const engine::Collision& hit) {
    engine::InvokeGuarded(
        "OnCollisionEnter", [this] { return Describe(); }, [&] { OnBorderHit(hit); });
  });
}

void ColliderHealthScript::Launch() {
  hitCount = 0;
  borderCollider->SetEnabled(true);
  if (auto* particles = borderCollider->gameObject().GetComponent<engine::ParticleSystem>()) particles->Play();
  engine::Transform& visual = borderTransform->transform();
  const float y = visual.LocalScale().y;
  visual.SetLocalScale({0.0f, y, initialWidth});
  // Only the length grows back: a hit during the regrow narrows the width, and the regrow must
  // not undo it.
  regrow_.Kill();
  engine::GameObject* target = borderTransform;
  regrow_ = engine::Runtime::Current()
                .tweens()
                .Value(0.0f, initialXScale, kRegrowSeconds,
                       [target](float length) {
                         engine::Transform& t = target->transform();
                         glm::vec3 scale = t.LocalScale();
                         scale.x = length;
                         t.SetLocalScale(scale);
                       })
                .SetEase(engine::Ease::InOutCubic)
                .SetLink(target->LifeWatch());
}

void ColliderHealthScript::OnDestroy() {
  hits_.Dispose();
  regrow_.Kill();
}

void ColliderHealthScript::OnBorderHit(const engine::Collision& collision) {
  // The collider may sit on another object, so its own events are heard; they follow the rule
  // of the component callbacks: nothing while this object is inactive.
  if (!gameObject().ActiveInHierarchy()) return;
  if (!borderCollider->Enabled()) {
    // Given way earlier in this step: the ball goes on with the motion it had before the contact.
    if (collision.gameObject)
      if (auto* memory = collision.gameObject->GetComponent<ExposeLastVelocityScript>())
        memory->ResetToPreviousVelocity();
    return;
  }
  // The wear and the give-way come first, so a hit effect that fails to appear cannot keep
  // the border standing.
  ++hitCount;
  engine::Transform& visual = borderTransform->transform();
  glm::vec3 scale = visual.LocalScale();
  scale.z *= widthMultiplier;
  if (hitCount >= hitLimit) {
    scale.z = 0.0f;
    borderCollider->SetEnabled(false);
    if (auto* particles = borderCollider->gameObject().GetComponent<engine::ParticleSystem>()) particles->Stop();
  }
  visual.SetLocalScale(scale);
  if (hitParticleTemplate) {
    engine::GameObject& effect = engine::Runtime::Current().sceneManager().Instantiate(*hitParticleTemplate);
    effect.transform().SetPosition(collision.point);
    effect.transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
  }
}

}  // namespace Velmora::Scripts::Borders
