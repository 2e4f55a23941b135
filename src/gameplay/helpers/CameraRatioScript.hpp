#pragma once
// CameraRatioScript: the common part of the components that fit an interface rectangle to the
// screen's ratio q = width / height. Every frame, when q differs from the ratio it last applied
// (none at first, so the first frame applies), it remembers q and hands a x q + b to Apply.
// While the screen has no area (minimised) it leaves everything as it is.
//
// Authored fields: {"<target field>": "path" (a RectTransform), "a": number, "b": number}

#include "platform/engine/Component.hpp"

#include <nlohmann/json.hpp>

#include <limits>
#include <string>

namespace engine {
class RectTransform;
}

namespace Velmora::Scripts::Helpers {

class CameraRatioScript : public engine::Component {
 public:
  void ReadFields(const nlohmann::json& fields);

  // The ratio last applied (the lowest float until the first).
  float CurrentRatio() const { return currentRatio; }

 protected:
  explicit CameraRatioScript(const char* targetField) : targetField_(targetField) {}

  void Awake() override;
  void Update() override;
  virtual void Apply(engine::RectTransform& target, float value) = 0;

 private:
  const char* targetField_;
  std::string targetPath_;
  engine::RectTransform* target_ = nullptr;
  float a = 0.0f;
  float b = 0.0f;
  float currentRatio = std::numeric_limits<float>::lowest();
};

}  // namespace Velmora::Scripts::Helpers
