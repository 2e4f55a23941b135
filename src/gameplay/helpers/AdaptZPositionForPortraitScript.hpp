#pragma once
// Every frame puts the target at (0, 0, referencePosition x f), f being the screen's portrait
// factor (ScreenProportions.hpp): an object placed for a square screen moves out along z with a
// taller one, as the view grows.
//
// Authored fields: {"referencePosition": number, "targetTransform": "path"}

#include "platform/engine/Component.hpp"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {
class Transform;
}

namespace Velmora::Scripts::Helpers {

class AdaptZPositionForPortraitScript final : public engine::Component {
 public:
  void ReadFields(const nlohmann::json& fields);
  std::string TypeName() const override { return "Velmora::Scripts::Helpers::AdaptZPositionForPortraitScript"; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::string targetTransformPath_;
  engine::Transform* targetTransform = nullptr;
  float referencePosition = 0.0f;
};

}  // namespace Velmora::Scripts::Helpers
