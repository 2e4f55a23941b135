/*
 * Turns a safe area in pixels into anchors and a canvas resolution by plain division, keeping no
 * state. Each function that divides asks CanLayOut first, so a zero or non-finite size gives
 * nullopt instead of infinite or NaN results.
 */
#include "core/safearea/Helpers/SafeAreaLayout.hpp"

#include <cmath>

namespace Common::Engine {
namespace {

// Infinity would pass the comparison alone, so isfinite is needed as well.
bool Positive(float value) { return std::isfinite(value) && value > 0.0f; }

}  // namespace

bool CanLayOut(const engine::ScreenRect& safeArea, glm::vec2 screenSize) {
  return Positive(screenSize.x) && Positive(screenSize.y) && Positive(safeArea.width) && Positive(safeArea.height) &&
         std::isfinite(safeArea.x) && std::isfinite(safeArea.y);
}

std::optional<AnchorRange> FittedAnchors(const engine::ScreenRect& safeArea, glm::vec2 screenSize) {
  if (!CanLayOut(safeArea, screenSize)) return std::nullopt;
  // On a 1000 × 2000 screen, S = (0, 100, 1000, 1800) gives (0, 0.05) to (1, 0.95). Nothing is
  // clamped: an area reaching past the screen gives anchors outside 0 to 1.
  const glm::vec2 lower{safeArea.x, safeArea.y};
  const glm::vec2 upper{safeArea.x + safeArea.width, safeArea.y + safeArea.height};
  return AnchorRange{lower / screenSize, upper / screenSize};
}

std::optional<glm::vec2> FittedReferenceResolution(glm::vec2 originalReferenceResolution,
                                                   const engine::ScreenRect& safeArea, glm::vec2 screenSize) {
  if (!CanLayOut(safeArea, screenSize)) return std::nullopt;
  return glm::vec2{originalReferenceResolution.x / safeArea.width * screenSize.x,
                   originalReferenceResolution.y / safeArea.height * screenSize.y};
}

std::optional<SafeAreaMargins> MarginAnchors(const engine::ScreenRect& safeArea, glm::vec2 screenSize) {
  if (!CanLayOut(safeArea, screenSize)) return std::nullopt;
  const float w = screenSize.x;
  const float h = screenSize.y;
  SafeAreaMargins margins;
  // Top and bottom span the full width, left and right the full height, so panels overlap in a
  // corner where both its edges are inset.
  margins.top = {{0.0f, (safeArea.y + safeArea.height) / h}, {1.0f, 1.0f}};
  margins.bottom = {{0.0f, 0.0f}, {1.0f, safeArea.y / h}};
  margins.left = {{0.0f, 0.0f}, {safeArea.x / w, 1.0f}};
  margins.right = {{(safeArea.x + safeArea.width) / w, 0.0f}, {1.0f, 1.0f}};
  return margins;
}

}  // namespace Common::Engine
