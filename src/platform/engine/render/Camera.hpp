#pragma once
// Camera: draws the world (shapes in the x-z plane) from above, orthographically, centred on
// its object's world x and z. Enabled cameras draw in ascending depth before every canvas;
// each clears to its colour first when clearSolid is on. A shape is drawn by a camera whose
// culling mask has the bit of the shape object's layer.

#include "platform/engine/Component.hpp"
#include "platform/engine/ui/Color.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace engine {

class Camera final : public Component {
 public:
  Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};
  bool clearSolid = true;
  float depth = 0.0f;
  // Half the visible world height.
  float orthographicSize = 5.0f;
  uint32_t cullingMask = 0xFFFFFFFFu;

  // Fields: enabled, clearColor, clearSolid, depth, orthographicSize, cullingMask.
  void ReadFields(const nlohmann::json& fields);
  std::string TypeName() const override { return "Camera"; }
};

}  // namespace engine
