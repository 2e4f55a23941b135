#include "gameplay/helpers/ChangeTopCanvasAnchorAlongCameraRatio.hpp"

#include "platform/engine/ui/RectTransform.hpp"

namespace Velmora::Scripts::Helpers {

void ChangeTopCanvasAnchorAlongCameraRatio::Apply(engine::RectTransform& target, float value) {
  target.anchorMax.y = value;
}

}  // namespace Velmora::Scripts::Helpers
