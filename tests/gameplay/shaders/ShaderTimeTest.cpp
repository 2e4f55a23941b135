// The shader-time components: a glow colour whose hue turns on real time, and the real time
// handed to a material.

#include "gameplay/GameplayComponents.hpp"
#include "gameplay/shaders/ChangeTintAlongTimeScript.hpp"
#include "gameplay/shaders/SetUnscaledTimeScript.hpp"
#include "platform/engine/ComponentRegistry.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/render/ShapeRenderer.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ShaderTime, TheGlowHueTurnsByRealTimeAfterTheFirstFrameAndWrapsRound) {
  // Each step is 0.1 s of real time, so a speed of 0.5 turns the hue by 0.05 a frame.
  engine::Runtime runtime{engine::RuntimeOptions{0.1}};
  engine::ComponentRegistry registry;
  Velmora::Scripts::Game::RegisterComponents(registry);
  engine::GameObject& ball = runtime.CreateObject("Ball");
  auto& shape = ball.AddComponent<engine::ShapeRenderer>();
  // Hue 0.9, saturation 0.5, value 0.8, half transparent.
  const engine::Color start = engine::Color::FromHsv({0.9f, 0.5f, 0.8f}, 0.5f);
  shape.GetMaterial().SetColor("_GlowColor", {start.r, start.g, start.b, start.a});
  registry.Create("Velmora.ChangeTintAlongTimeScript", ball, {{"targetRenderer", ""}, {"speed", 0.5}});
  runtime.time().SetTimeScale(0.0);                               // real time: a paused game goes on turning
  // The first step leaves the authored hue alone. Then 0.9 becomes 0.95, and 0.95 + 0.05 wraps to
  // 0 instead of reaching 1.
  const std::vector<float> hues{0.9f, 0.95f, 0.0f, 0.05f, 0.1f};  // 0.05 a frame after the first
  for (std::size_t frame = 0; frame < hues.size(); ++frame) {
    runtime.Step();
    const glm::vec4 glow = shape.GetMaterial().GetColor("_GlowColor");
    const engine::Hsv hsv = engine::Color::ToHsv({glow.r, glow.g, glow.b, glow.a});
    SCOPED_TRACE(frame);
    // Hue is a circle, so the shorter way round is measured: 0.9999 against an expected 0.0
    // differs by 0.0001, not by 0.9999.
    const float hueDistance = std::min(std::abs(hsv.h - hues[frame]), 1.0f - std::abs(hsv.h - hues[frame]));
    EXPECT_LT(hueDistance, 1e-4f);
    EXPECT_NEAR(hsv.s, 0.5f, 1e-4f);
    EXPECT_NEAR(hsv.v, 0.8f, 1e-4f);
    // The authored alpha of 0.5 survives only the first frame. From the first turned colour on,
    // the glow is fully opaque.
    EXPECT_FLOAT_EQ(glow.a, frame == 0 ? 0.5f : 1.0f);
  }
}

TEST(ShaderTime, UnscaledTimeIsTheRealTimeWhileTheGameTimeStandsStill) {
  // Four frames of 0.25 s add up to the 1.0 expected in the material.
  engine::Runtime runtime{engine::RuntimeOptions{0.25}};
  engine::ComponentRegistry registry;
  Velmora::Scripts::Game::RegisterComponents(registry);
  engine::GameObject& glow = runtime.CreateObject("Glow");
  auto& shape = glow.AddComponent<engine::ShapeRenderer>();
  registry.Create("Velmora.SetUnscaledTimeScript", glow, {{"targetRenderer", ""}});
  runtime.time().SetTimeScale(0.0);
  runtime.RunFrames(4);
  EXPECT_FLOAT_EQ(shape.GetMaterial().GetFloat("_UnscaledTime"), 1.0f);
  // With the scale at 0 game time gains nothing, so the 1.0 in the material can only have come
  // from the real clock.
  EXPECT_DOUBLE_EQ(runtime.time().GameTime(), 0.0);
}

}  // namespace
