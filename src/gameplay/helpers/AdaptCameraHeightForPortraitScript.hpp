#pragma once
// Every frame puts the target camera at (0, referencePosition x f, 0), f being the screen's
// portrait factor (ScreenProportions.hpp): a camera that looks down from a height sees more of
// the board on a taller screen. (For an orthographic top-down camera the height changes nothing
// in the view: AdaptCameraOrthoGraphicSizeForPortraitScript fits that one.)
//
// Authored fields: {"referencePosition": number, "targetCamera": "path" (a Camera)}

#include "platform/engine/Component.hpp"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {
class Camera;
}

namespace Velmora::Scripts::Helpers {

class AdaptCameraHeightForPortraitScript final : public engine::Component {
 public:
  void ReadFields(const nlohmann::json& fields);
  std::string TypeName() const override { return "Velmora::Scripts::Helpers::AdaptCameraHeightForPortraitScript"; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::string targetCameraPath_;
  engine::Camera* targetCamera = nullptr;
  float referencePosition = 0.0f;
};

}  // namespace Velmora::Scripts::Helpers
