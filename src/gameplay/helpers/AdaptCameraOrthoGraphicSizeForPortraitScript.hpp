#pragma once
// Every frame sets the target camera's orthographic size to referencePosition x f, f being the
// screen's portrait factor (ScreenProportions.hpp): the orthographic top-down camera shows more
// height on a taller screen, so the board keeps fitting across its width.
//
// Authored fields: {"referencePosition": number above 0, "targetCamera": "path" (a Camera)}

#include "platform/engine/Component.hpp"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {
class Camera;
}

namespace Velmora::Scripts::Helpers {

class AdaptCameraOrthoGraphicSizeForPortraitScript final : public engine::Component {
 public:
  void ReadFields(const nlohmann::json& fields);
  std::string TypeName() const override {
    return "Velmora::Scripts::Helpers::AdaptCameraOrthoGraphicSizeForPortraitScript";
  }

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::string targetCameraPath_;
  engine::Camera* targetCamera = nullptr;
  float referencePosition = 0.0f;
};

}  // namespace Velmora::Scripts::Helpers
