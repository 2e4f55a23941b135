#pragma once
// When the screen's ratio q = width / height changes (and in the first frame), sets the rectangle's size to (value,
// value): its sizeDelta, which is its size while its anchors meet at one point, as they do for the rectangles it fits.
// The value is a x q + b (see CameraRatioScript).
//
// Authored fields: {"targetTransform": "path" (a RectTransform), "a": number, "b": number}

#include "gameplay/helpers/CameraRatioScript.hpp"

namespace Velmora::Scripts::Helpers {

class AdjustWidthAndHeightAlongCameraRatio final : public CameraRatioScript {
 public:
  AdjustWidthAndHeightAlongCameraRatio() : CameraRatioScript("targetTransform") {}
  std::string TypeName() const override { return "Velmora::Scripts::Helpers::AdjustWidthAndHeightAlongCameraRatio"; }

 protected:
  void Apply(engine::RectTransform& target, float value) override;
};

}  // namespace Velmora::Scripts::Helpers
