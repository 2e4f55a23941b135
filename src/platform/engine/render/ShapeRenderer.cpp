#include "platform/engine/render/ShapeRenderer.hpp"

#include "platform/engine/JsonReader.hpp"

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
  const JsonReader r(fields);
  r.KnownMembers({"kind", "color", "points", "radius", "width", "text", "textSize", "outlineWidth", "outlineColor"});
  // An empty name keeps the default kind.
  if (const auto value = r.Optional("kind"); value && value->Json() != "")
    kind = value->Enumeration<ShapeKind>({{"Polygon", ShapeKind::Polygon},
                                          {"Circle", ShapeKind::Circle},
                                          {"Line", ShapeKind::Line},
                                          {"Text", ShapeKind::Text}});
  if (const auto value = r.Optional("color")) color = Color::Read(*value);
  if (const auto value = r.Optional("points")) {
    points.clear();
    for (const JsonReader& point : value->Elements()) points.push_back(point.Vector2());
  }
  r.Read("radius", radius);
  r.Read("width", width);
  r.Read("text", text_);
  r.Read("textSize", textSize);
  r.Read("outlineWidth", outlineWidth);
  if (!(outlineWidth >= 0.0f) || !std::isfinite(outlineWidth)) r.FailAt("outlineWidth", "must be 0 or more");
  if (const auto value = r.Optional("outlineColor")) outlineColor = Color::Read(*value);
  ++revision_;
}

void ShapeRenderer::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  ++revision_;
}

}  // namespace engine
