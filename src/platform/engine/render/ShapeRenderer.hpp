#pragma once
// ShapeRenderer: a simple world-space shape on its object, drawn by the cameras: a convex
// polygon (points), a circle (radius), a line strip (points, width) or a text label (text,
// size in world units), in the object's local x-z plane, filled with its colour. Every length
// is in the object's local units, so the object's scale scales the shape.
//
// How they are drawn: polygons and circles filled with anti-aliased edges; a line strip as a
// band of its width with mitred corners and anti-aliased sides, closed (mitred at its first
// point too) when its last point repeats its first; a text centred on the object, turning and
// scaling with it. A polygon or a circle with an outline width above 0 also gets an outline of
// that width in outlineColor, centred on its edge. A shape of colour alpha 0 draws nothing (its
// outline still shows).
//
// A circle with a glow width above 0 also gets a soft ring that far outside its rim, fading
// from its glow colour at the rim to nothing, drawn under the circle (a cheap halo for balls).
//
// Materials: a shape may draw with a shared material of the runtime's library, named by the
// authored "material" field (resolved when the shape wakes). Its "_Color" tints the fill colour
// (component by component; an unset one is white, so it changes nothing) and its "_GlowColor",
// when set, is the glow's colour instead of glowColor. GetMaterial gives the shape a material of
// its own, a copy of the shared one made on first use, so a script can change one shape alone.

#include "platform/engine/Component.hpp"
#include "platform/engine/media/Material.hpp"
#include "platform/engine/ui/Color.hpp"

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class ShapeKind : int32_t { Polygon = 0, Circle = 1, Line = 2, Text = 3 };

class ShapeRenderer final : public Component {
 public:
  ShapeKind kind = ShapeKind::Circle;
  Color color;
  std::vector<glm::vec2> points;  // local (x, z)
  float radius = 0.5f;
  float width = 0.05f;
  float textSize = 0.5f;
  float outlineWidth = 0.0f;  // 0: no outline
  Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
  float glowWidth = 0.0f;  // circles only; 0: no glow
  Color glowColor{1.0f, 1.0f, 1.0f, 0.5f};

  ShapeRenderer();
  ~ShapeRenderer() override;

  // Fields: kind ("Polygon", "Circle", "Line", "Text"), color, points, radius, width, text,
  // textSize, outlineWidth (at least 0), outlineColor, glowWidth (at least 0), glowColor,
  // material (the name of a shared material).
  void ReadFields(const nlohmann::json& fields);
  std::string TypeName() const override { return "ShapeRenderer"; }

  const std::string& GetText() const { return text_; }
  void SetText(std::string text);
  uint64_t Revision() const { return revision_; }
  uint64_t Id() const { return id_; }

  // The shared material (nullptr: none); not owned, it lives in the runtime's library.
  Material* SharedMaterial() const { return shared_; }
  void SetSharedMaterial(Material* material) { shared_ = material; }
  // This shape's own material, made on first use as a copy of the shared one (or empty); the
  // shape draws with it from then on.
  Material& GetMaterial();
  // What the shape draws with: its own material once made, else the shared one, else nullptr.
  const Material* DrawnMaterial() const { return own_ ? own_.get() : shared_; }
  // The fill colour as drawn: color tinted by the drawn material's "_Color".
  Color DrawnColor() const;
  // The glow's colour as drawn: the drawn material's "_GlowColor" when set, else glowColor.
  Color DrawnGlowColor() const;

 protected:
  void Awake() override;

 private:
  std::string materialName_;
  Material* shared_ = nullptr;
  std::unique_ptr<Material> own_;
  std::string text_;
  uint64_t revision_ = 1;
  uint64_t id_;
};

}  // namespace engine
