#pragma once
// Remembers a ball's motion one physics step back, so a ball that hit a border which had
// already given way in the same step can go on as if the border were not there.
//
// Authored fields: {"rb": "path/to/object"} — the object with the ball's Rigidbody, relative to
// this one (empty or missing: this object).

#include "platform/engine/Component.hpp"
#include "platform/engine/physics/Rigidbody.hpp"

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <string>

namespace Velmora::Scripts::Borders {

class ExposeLastVelocityScript final : public engine::Component {
 public:
  void ReadFields(const nlohmann::json& fields);
  std::string TypeName() const override { return "Velmora::Scripts::Borders::ExposeLastVelocityScript"; }

  // The body takes the motion it had one step before the latest.
  void ResetToPreviousVelocity();

  glm::vec3 LastVelocity{0.0f};
  glm::vec3 LastAngularVelocity{0.0f};

 protected:
  void Awake() override;
  void FixedUpdate() override;

 private:
  std::string bodyPath_;
  engine::Rigidbody* rb = nullptr;
  glm::vec3 currentLastVelocity{0.0f};
  glm::vec3 currentLastAngularVelocity{0.0f};
};

}  // namespace Velmora::Scripts::Borders
