/*
 * Shifts the hue of a renderer's glow colour every frame in proportion to real time and `speed`.
 * The running colour lives in the material and is read back each time, so a colour set elsewhere
 * becomes the new starting point.
 */
#include "gameplay/shaders/ChangeTintAlongTimeScript.hpp"

#include "platform/engine/AuthoredPath.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/render/ShapeRenderer.hpp"

namespace Velmora::Shaders {

void ChangeTintAlongTimeScript::ReadFields(const nlohmann::json& fields) {
  const engine::JsonReader r(fields);
  r.KnownMembers({"targetRenderer", "speed"});
  targetRendererPath_ = r.Required("targetRenderer").Text();
  speed = r.Required("speed").Float();
}

void ChangeTintAlongTimeScript::Awake() {
  targetRenderer =
      &engine::RequireAuthoredComponent<engine::ShapeRenderer>(*this, targetRendererPath_, "targetRenderer");
}

void ChangeTintAlongTimeScript::Update() {
  // The first update only clears the flag, so its delta never moves the hue.
  if (firstDelta) {
    firstDelta = false;
    return;
  }
  engine::Material& material = targetRenderer->GetMaterial();
  const glm::vec4 glow = material.GetColor(kGlowColor);
  // With a hue of 0.95, a delta of 0.02 and a speed of 5 the sum is 1.05, which wraps to 0.05.
  engine::Hsv hsv = engine::Color::ToHsv({glow.r, glow.g, glow.b, glow.a});
  // In double, so a long run's hue does not lose the small steps; FromHsv wraps it into 0..1.
  hsv.h = static_cast<float>(static_cast<double>(hsv.h) + runtime().time().RealDeltaTime() * speed);
  const engine::Color turned = engine::Color::FromHsv(hsv, 1.0f);
  material.SetColor(kGlowColor, {turned.r, turned.g, turned.b, turned.a});
}

}  // namespace Velmora::Shaders
