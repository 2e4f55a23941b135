/*
 * Loads a shape's settings from JSON, links its shared material on waking and works out the
 * colours it is drawn in. ReadFields keeps only the material's name and Awake looks it up, so the
 * fields must be read before the shape wakes. The revision grows when the text may have changed,
 * which tells a cached picture of it from a current one.
 */
#include "platform/engine/render/ShapeRenderer.hpp"

#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/media/MaterialLibrary.hpp"

#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

uint64_t NextShapeId() {
  // Shape ids share the renderer's text cache with Text ids; the top bit keeps them apart.
  static uint64_t next = 0;
  // The first shape gets 2^63 + 1, the next 2^63 + 2.
  return (uint64_t{1} << 63) | ++next;
}

}  // namespace

ShapeRenderer::ShapeRenderer() : id_(NextShapeId()) {}
ShapeRenderer::~ShapeRenderer() = default;

void ShapeRenderer::ReadFields(const nlohmann::json& fields) {
  const JsonReader r(fields);
  r.KnownMembers({"kind", "color", "points", "radius", "width", "text", "textSize", "outlineWidth", "outlineColor",
                  "glowWidth", "glowColor", "material"});
  // An empty name keeps the default kind.
  if (const auto value = r.Optional("kind"); value && value->Json() != "")
    kind = value->Enumeration<ShapeKind>({{"Polygon", ShapeKind::Polygon},
                                          {"Circle", ShapeKind::Circle},
                                          {"Line", ShapeKind::Line},
                                          {"Text", ShapeKind::Text}});
  if (const auto value = r.Optional("color")) color = Color::Read(*value);
  if (const auto value = r.Optional("points")) {
    // A given list replaces the old points; without the field they stay.
    points.clear();
    for (const JsonReader& point : value->Elements()) points.push_back(point.Vector2());
  }
  r.Read("radius", radius);
  r.Read("width", width);
  r.Read("text", text_);
  r.Read("textSize", textSize);
  r.Read("outlineWidth", outlineWidth);
  // The negated test also catches NaN, which fails every comparison; isfinite then rejects
  // infinity.
  if (!(outlineWidth >= 0.0f) || !std::isfinite(outlineWidth)) r.FailAt("outlineWidth", "must be 0 or more");
  if (const auto value = r.Optional("outlineColor")) outlineColor = Color::Read(*value);
  if (const auto value = r.Optional("glowWidth")) glowWidth = value->Float(0.0f);
  if (const auto value = r.Optional("glowColor")) glowColor = Color::Read(*value);
  if (const auto value = r.Optional("material")) materialName_ = value->NonEmptyText();
  ++revision_;
}

void ShapeRenderer::Awake() {
  // With no name, a material set earlier through SetSharedMaterial stays.
  if (!materialName_.empty()) shared_ = &runtime().materials().Shared(materialName_);
}

Material& ShapeRenderer::GetMaterial() {
  // The copy is made once, so later changes to the shared material no longer reach this shape.
  if (!own_) own_ = shared_ ? std::make_unique<Material>(*shared_) : std::make_unique<Material>();
  return *own_;
}

Color ShapeRenderer::DrawnColor() const {
  const Material* material = DrawnMaterial();
  if (!material || !material->HasColor("_Color")) return color;
  const glm::vec4 tint = material->GetColor("_Color");
  // Red 0.8 under a tint of 0.5 gives 0.4; alpha is scaled likewise.
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

Color ShapeRenderer::DrawnGlowColor() const {
  const Material* material = DrawnMaterial();
  if (!material || !material->HasColor("_GlowColor")) return glowColor;
  const glm::vec4 glow = material->GetColor("_GlowColor");
  return {glow.r, glow.g, glow.b, glow.a};
}

void ShapeRenderer::SetText(std::string text) {
  // Setting the same text again keeps the revision, so nothing is redrawn.
  if (text == text_) return;
  text_ = std::move(text);
  ++revision_;
}

}  // namespace engine
