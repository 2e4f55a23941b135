#pragma once
// What tweens and animators can drive besides a Transform. Interface components (a canvas
// group, a text, an image) implement these; a target must also be a scene object or component,
// so a tween can tell when it is gone. Colours are RGBA in 0..1.

#include "platform/engine/ui/IAlphaTarget.hpp"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class IColorTarget {
 public:
  virtual ~IColorTarget() = default;
  virtual glm::vec4 Color() const = 0;
  virtual void SetColor(const glm::vec4& color) = 0;
};

class IAnchoredPositionTarget {
 public:
  virtual ~IAnchoredPositionTarget() = default;
  virtual glm::vec2 AnchoredPosition() const = 0;
  virtual void SetAnchoredPosition(const glm::vec2& position) = 0;
};

// The upper-right anchor of an interface rectangle (a bar that fills by moving it).
class IAnchorMaxTarget {
 public:
  virtual ~IAnchorMaxTarget() = default;
  virtual glm::vec2 AnchorMax() const = 0;
  virtual void SetAnchorMax(const glm::vec2& anchor) = 0;
};

}  // namespace engine
