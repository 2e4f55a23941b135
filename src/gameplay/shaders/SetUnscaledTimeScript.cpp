/*
 * Stores the authored path in ReadFields, resolves it to a renderer pointer once in Awake, then in
 * each Update casts the real clock to float and sets it on that renderer's material, so ReadFields
 * has to run before Awake.
 */
#include "gameplay/shaders/SetUnscaledTimeScript.hpp"

#include "platform/engine/AuthoredPath.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/render/ShapeRenderer.hpp"

namespace Velmora::Shaders {

void SetUnscaledTimeScript::ReadFields(const nlohmann::json& fields) {
  const engine::JsonReader r(fields);
  r.KnownMembers({"targetRenderer"});
  targetRendererPath_ = r.Required("targetRenderer").Text();
}

void SetUnscaledTimeScript::Awake() {
  targetRenderer =
      &engine::RequireAuthoredComponent<engine::ShapeRenderer>(*this, targetRendererPath_, "targetRenderer");
}

void SetUnscaledTimeScript::Update() {
  targetRenderer->GetMaterial().SetFloat(kUnscaledTime, static_cast<float>(runtime().time().RealTime()));
}

}  // namespace Velmora::Shaders
