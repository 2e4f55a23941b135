#include "gameplay/helpers/CameraRatioScript.hpp"

#include "gameplay/helpers/ScreenProportions.hpp"
#include "platform/engine/AuthoredPath.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace Velmora::Scripts::Helpers {

void CameraRatioScript::ReadFields(const nlohmann::json& fields) {
  const engine::JsonReader r(fields);
  r.KnownMembers({targetField_, "a", "b"});
  targetPath_ = r.Required(targetField_).Text();
  a = r.Required("a").Float();
  b = r.Required("b").Float();
}

void CameraRatioScript::Awake() {
  target_ = &engine::RequireAuthoredComponent<engine::RectTransform>(*this, targetPath_, targetField_);
}

void CameraRatioScript::Update() {
  const std::optional<float> q = WidthOverHeight(runtime().application().screen());
  if (!q || *q == currentRatio) return;
  currentRatio = *q;
  Apply(*target_, *q * a + b);
}

}  // namespace Velmora::Scripts::Helpers
