#pragma once
// Canvas: the root of an interface tree drawn over the cameras' image, covering the whole
// screen. Canvases draw in ascending sorting order (equal orders in scene order); the one drawn
// last is the topmost and receives the pointer first. A disabled canvas (component disabled)
// is neither drawn nor clickable. A canvas inside another canvas's tree belongs to that tree;
// the outermost one is the root canvas.

#include "platform/engine/Component.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace engine {

class Canvas final : public Component {
 public:
  int32_t sortingOrder = 0;

  // Fields: sortingOrder, enabled.
  void ReadFields(const nlohmann::json& fields);
  std::string TypeName() const override { return "Canvas"; }

  // Whether no ancestor of this object carries a canvas: this canvas is the root of its tree.
  bool IsRootCanvas() const;
};

}  // namespace engine
