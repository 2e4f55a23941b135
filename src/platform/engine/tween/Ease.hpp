#pragma once
// Easing curves for tweens. The curves themselves are tweeny's; this maps our names onto them.
// EaseValue maps progress t in [0, 1] (clamped) to eased progress: 0 at 0 and 1 at 1 for every
// curve, in between possibly outside [0, 1] (Back, Elastic overshoot).

#include <cstdint>

namespace engine {

enum class Ease : int32_t {
  Linear = 0,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// An unknown enumerator eases linearly.
float EaseValue(Ease ease, float t);

}  // namespace engine
