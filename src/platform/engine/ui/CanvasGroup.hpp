#pragma once
// CanvasGroup: an opacity applied to its object and everything below it. Groups multiply down
// the tree: a graphic's drawn alpha is its own colour alpha times the alpha of every enabled
// group on its object and its ancestors up to the canvas.

#include "platform/engine/Component.hpp"
#include "platform/engine/ui/IAlphaTarget.hpp"

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;

class CanvasGroup final : public Component, public IAlphaTarget {
 public:
  // Fields: alpha (0..1).
  void ReadFields(const nlohmann::json& fields);
  std::string TypeName() const override { return "CanvasGroup"; }

  float Alpha() const override { return alpha_; }
  // Clamped to 0..1 (NaN reads as 0).
  void SetAlpha(float alpha) override;

  // The product of the enabled groups' alphas on `object` and its ancestors.
  static float EffectiveAlpha(const GameObject& object);

 private:
  float alpha_ = 1.0f;
};

}  // namespace engine
