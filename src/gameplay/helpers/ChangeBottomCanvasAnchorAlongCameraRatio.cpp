#include "gameplay/helpers/ChangeBottomCanvasAnchorAlongCameraRatio.hpp"

#include "platform/engine/ui/RectTransform.hpp"

namespace Velmora::Scripts::Helpers {

void ChangeBottomCanvasAnchorAlongCameraRatio::Apply(engine::RectTransform& target, float value) {
  target.anchorMin.y = value;
}

}  // namespace Velmora::Scripts::Helpers
