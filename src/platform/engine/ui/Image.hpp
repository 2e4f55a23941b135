#pragma once
// Image: a rectangle filled with a flat colour, or with a sprite tinted by the colour, over its
// RectTransform. The sprite is a PNG file named by its path under the assets folder
// ("Sprites/Round.png"); one that cannot be loaded leaves the flat colour (see Renderer).
// The fill amount (0..1) shows only the left part of the rectangle, as a horizontal progress
// bar does. An image that is a raycast target catches the pointer (and so blocks what lies
// under it). Its colour can be tweened (IColorTarget) as well as its alpha.

#include "platform/engine/Component.hpp"
#include "platform/engine/tween/TweenTargets.hpp"
#include "platform/engine/ui/Color.hpp"
#include "platform/engine/ui/IAlphaTarget.hpp"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

class Image final : public Component, public IAlphaTarget, public IColorTarget {
 public:
  engine::Color color;
  std::string sprite;  // a PNG path under the assets folder; empty: flat colour
  bool raycastTarget = true;

  // Fields: color, sprite, fillAmount, raycastTarget.
  void ReadFields(const nlohmann::json& fields);
  std::string TypeName() const override { return "Image"; }

  float FillAmount() const { return fillAmount_; }
  // Clamped to 0..1 (NaN reads as 0).
  void SetFillAmount(float amount);

  float Alpha() const override { return color.a; }
  void SetAlpha(float alpha) override { color.a = alpha; }

  glm::vec4 Color() const override { return {color.r, color.g, color.b, color.a}; }
  void SetColor(const glm::vec4& value) override { color = engine::Color{value.r, value.g, value.b, value.a}; }

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
