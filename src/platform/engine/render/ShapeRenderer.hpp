#pragma once
// ShapeRenderer: a simple world-space shape on its object, drawn by the cameras: a convex
// polygon (points), a circle (radius), a line strip (points, width) or a text label (text,
// size in world units), in the object's local x-z plane, filled with its colour.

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

  ShapeRenderer();

  // Fields: kind ("Polygon", "Circle", "Line", "Text"), color, points, radius, width, text,
  // textSize.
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
