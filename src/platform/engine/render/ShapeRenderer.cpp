#include "platform/engine/render/ShapeRenderer.hpp"

#include "platform/engine/ui/FieldReading.hpp"

#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

uint64_t NextShapeId() {
  // Shape ids share the renderer's text cache with Text ids; the top bit keeps them apart.
  static uint64_t next = 0;
  return (uint64_t{1} << 63) | ++next;
}

}  // namespace

ShapeRenderer::ShapeRenderer() : id_(NextShapeId()) {}

void ShapeRenderer::ReadFields(const nlohmann::json& fields) {
  ui_fields::Check(fields,
                   {"kind", "color", "points", "radius", "width", "text", "textSize", "outlineWidth", "outlineColor"});
  std::string kindName;
  ui_fields::Read(fields, "kind", kindName);
  if (kindName == "Polygon")
    kind = ShapeKind::Polygon;
  else if (kindName == "Circle")
    kind = ShapeKind::Circle;
  else if (kindName == "Line")
    kind = ShapeKind::Line;
  else if (kindName == "Text")
    kind = ShapeKind::Text;
  else if (!kindName.empty())
    throw std::invalid_argument("field \"kind\": unknown \"" + kindName + "\"");
  ui_fields::Read(fields, "color", color);
  if (auto it = fields.find("points"); fields.is_object() && it != fields.end()) {
    if (!it->is_array()) throw std::invalid_argument("field \"points\": expected a list of [x, z]");
    points.clear();
    for (const auto& point : *it) {
      glm::vec2 p;
      ui_fields::ReadValue(point, p);
      points.push_back(p);
    }
  }
  ui_fields::Read(fields, "radius", radius);
  ui_fields::Read(fields, "width", width);
  ui_fields::Read(fields, "text", text_);
  ui_fields::Read(fields, "textSize", textSize);
  ui_fields::Read(fields, "outlineWidth", outlineWidth);
  if (!(outlineWidth >= 0.0f) || !std::isfinite(outlineWidth))
    throw std::invalid_argument("field \"outlineWidth\": must be 0 or more");
  ui_fields::Read(fields, "outlineColor", outlineColor);
  ++revision_;
}

void ShapeRenderer::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  ++revision_;
}

}  // namespace engine
