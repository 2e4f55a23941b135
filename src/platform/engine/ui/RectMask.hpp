#pragma once
// RectMask: clips what its object and everything below it draw to the object's drawn
// rectangle (RectTransform::ScreenRect), and keeps the pointer from reaching anything below it
// outside that rectangle, so a click lands only on what is seen. Masks inside masks clip to
// the intersection. A disabled mask clips nothing; an object without a RectTransform is not
// clipped by its mask.

#include "platform/engine/Component.hpp"

#include <nlohmann/json.hpp>

namespace engine {

class RectMask final : public Component {
 public:
  // Fields: enabled.
  void ReadFields(const nlohmann::json& fields);
  std::string TypeName() const override { return "RectMask"; }
};

}  // namespace engine
