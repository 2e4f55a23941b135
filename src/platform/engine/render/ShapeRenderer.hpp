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

#include "platform/engine/Component.hpp"
#include "platform/engine/ui/Color.hpp"

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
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

  ShapeRenderer();

  // Fields: kind ("Polygon", "Circle", "Line", "Text"), color, points, radius, width, text,
  // textSize, outlineWidth (at least 0), outlineColor.
  void ReadFields(const nlohmann::json& fields);
  std::string TypeName() const override { return "ShapeRenderer"; }

  const std::string& GetText() const { return text_; }
  void SetText(std::string text);
  uint64_t Revision() const { return revision_; }
  uint64_t Id() const { return id_; }

 private:
  std::string text_;
  uint64_t revision_ = 1;
  uint64_t id_;
};

}  // namespace engine
