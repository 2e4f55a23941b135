#pragma once
// When the screen's ratio q = width / height changes (and in the first frame), sets the y of the rectangle's upper
// anchor (anchorMax) to the value, keeping its x. The value is a x q + b (see CameraRatioScript).
//
// Authored fields: {"targetRectTransform": "path" (a RectTransform), "a": number, "b": number}

#include "gameplay/helpers/CameraRatioScript.hpp"

namespace Velmora::Scripts::Helpers {

class ChangeTopCanvasAnchorAlongCameraRatio final : public CameraRatioScript {
 public:
  ChangeTopCanvasAnchorAlongCameraRatio() : CameraRatioScript("targetRectTransform") {}
  std::string TypeName() const override { return "Velmora::Scripts::Helpers::ChangeTopCanvasAnchorAlongCameraRatio"; }

 protected:
  void Apply(engine::RectTransform& target, float value) override;
};

}  // namespace Velmora::Scripts::Helpers
