#pragma once
// What tweens and animators can drive besides a Transform. Interface components (a canvas
// group, a text, an image) implement these; a target must also be a scene object or component,
// so a tween can tell when it is gone. Colours are RGBA in 0..1.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class IAlphaTarget {
 public:
  virtual ~IAlphaTarget() = default;
  virtual float Alpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
};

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

}  // namespace engine
