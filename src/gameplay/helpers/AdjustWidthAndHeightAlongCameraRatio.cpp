/*
 * Uses the one computed value for both sides, so 120 makes a square of 120 by 120.
 */
#include "gameplay/helpers/AdjustWidthAndHeightAlongCameraRatio.hpp"

#include "platform/engine/ui/RectTransform.hpp"

namespace Velmora::Scripts::Helpers {

void AdjustWidthAndHeightAlongCameraRatio::Apply(engine::RectTransform& target, float value) {
  target.sizeDelta = {value, value};
}

}  // namespace Velmora::Scripts::Helpers
