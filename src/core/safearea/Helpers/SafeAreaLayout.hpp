#pragma once
// The layout that the safe-area components derive from a safe area S on a screen of a given
// size: anchors are fractions of the screen's width and height, lower corner then upper.
//
// Each function gives nothing for a screen or a safe area with no area (a minimised window
// reports 0×0) or with a size that is not a finite number: the caller skips that frame and
// keeps its last layout, and must not record S as applied, so the layout is redone once the
// window is back.
//
// - FittedAnchors: the rectangle fitted into S, (S.x / w, S.y / h) to ((S.x + S.width) / w,
//   (S.y + S.height) / h).
// - FittedReferenceResolution: the canvas reference resolution that keeps the interface's size
//   when it is fitted into S: (original.x / S.width × w, original.y / S.height × h).
// - MarginAnchors: the four panels over the bands outside S: top (0, (S.y + S.height) / h) to
//   (1, 1); bottom (0, 0) to (1, S.y / h); left (0, 0) to (S.x / w, 1); right
//   ((S.x + S.width) / w, 0) to (1, 1).

#include "platform/engine/Screen.hpp"

#include <glm/vec2.hpp>

#include <optional>

namespace Common::Engine {

struct AnchorRange {
  glm::vec2 min{0.0f};
  glm::vec2 max{1.0f};

  bool operator==(const AnchorRange&) const = default;
};

struct SafeAreaMargins {
  AnchorRange top;
  AnchorRange bottom;
  AnchorRange left;
  AnchorRange right;
};

// Whether `safeArea` on a screen of `screenSize` pixels can be laid out (see the top).
bool CanLayOut(const engine::ScreenRect& safeArea, glm::vec2 screenSize);

std::optional<AnchorRange> FittedAnchors(const engine::ScreenRect& safeArea, glm::vec2 screenSize);
std::optional<glm::vec2> FittedReferenceResolution(glm::vec2 originalReferenceResolution,
                                                   const engine::ScreenRect& safeArea, glm::vec2 screenSize);
std::optional<SafeAreaMargins> MarginAnchors(const engine::ScreenRect& safeArea, glm::vec2 screenSize);

}  // namespace Common::Engine
