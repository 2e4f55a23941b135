// A canvas with its own reference resolution: its size in canvas units, the drawn and
// hit-tested rectangles inside it, and its fields.

#include "platform/engine/ui/CanvasScaler.hpp"

#include "platform/engine/ComponentRegistry.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/UiComponents.hpp"
#include "platform/engine/ui/UiRaycaster.hpp"
#include "platform/engine/ui/UiTestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

using testing::MakeCanvas;
using testing::UiObject;

struct ScaleCase {
  const char* name;
  int screenW, screenH;
  glm::vec2 reference;
  // 0 takes the scale from the width, 1 from the height, and values between blend the two.
  float match;
  float scale;  // pixels per canvas unit
};

TEST(CanvasScaler, TheCanvasScalesByItsOwnReferenceResolutionAndMatch) {
  // The blend multiplies powers of the two ratios. In landscape they are 1920 / 1080 and 1080 /
  // 1920, whose product is 1, so halfway gives a scale of 1; a plain average would give about
  // 1.17.
  const std::vector<ScaleCase> cases{
      {"same as the default", 1080, 1920, {1080, 1920}, 0.5f, 1.0f},
      {"twice the reference: half the scale", 1080, 1920, {2160, 3840}, 0.5f, 0.5f},
      {"landscape, width only", 1920, 1080, {1080, 1920}, 0.0f, 1920.0f / 1080.0f},
      {"landscape, height only", 1920, 1080, {1080, 1920}, 1.0f, 1080.0f / 1920.0f},
      {"landscape, halfway", 1920, 1080, {1080, 1920}, 0.5f, 1.0f},
      // A safe area 1740 px high on a 1920 px screen: the reference grows by 1920 / 1740.
      {"reference fitted to a safe area", 1080, 1920, {1080, 1920.0f * 1920.0f / 1740.0f}, 1.0f, 1740.0f / 1920.0f},
  };
  for (const ScaleCase& c : cases) {
    // Every case gets its own runtime, so neither the screen size nor the canvases of one case
    // reach the next.
    Runtime runtime;
    runtime.application().screen().SetSize(c.screenW, c.screenH);
    Canvas& canvas = MakeCanvas(runtime, "Scaled", 0);
    auto& scaler = canvas.gameObject().AddComponent<CanvasScaler>();
    scaler.referenceResolution = c.reference;
    scaler.matchWidthOrHeight = c.match;
    auto& box = *UiObject(runtime, "Box", &canvas.gameObject(), {.size = {100, 100}}).GetComponent<RectTransform>();
    // A canvas without a scaler keeps the default scale beside it.
    Canvas& plain = MakeCanvas(runtime, "Plain", 0);
    // Serves as the control: it shares the runtime and screen with the scaled canvas, so a scaler
    // that changed the shared scale would show up here.
    auto& other = *UiObject(runtime, "Box", &plain.gameObject(), {.size = {100, 100}}).GetComponent<RectTransform>();

    EXPECT_NEAR(scaler.ScaleFactor(), c.scale, 1e-4f) << c.name;
    EXPECT_NEAR(box.CanvasScale(), c.scale, 1e-4f) << c.name;
    const UiRect canvasRect = canvas.gameObject().GetComponent<RectTransform>()->LayoutRect();
    // The canvas always covers the screen, so its size in units is the pixels divided by the
    // scale: at scale 0.5 a 1080 px screen is 2160 units wide. The tolerance is wider than for the
    // scale because the division enlarges its rounding error.
    EXPECT_NEAR(canvasRect.width, static_cast<float>(c.screenW) / c.scale, 0.05f) << c.name;
    EXPECT_NEAR(canvasRect.height, static_cast<float>(c.screenH) / c.scale, 0.05f) << c.name;
    const UiRect drawn = box.ScreenRect();
    EXPECT_NEAR(drawn.width, 100.0f * c.scale, 0.01f) << c.name;
    // The box is anchored to the centre, so scaling may change its size but must leave its
    // midpoint in the middle of the screen.
    EXPECT_NEAR(drawn.x + drawn.width * 0.5f, static_cast<float>(c.screenW) * 0.5f, 0.01f) << c.name;
    EXPECT_NEAR(drawn.y + drawn.height * 0.5f, static_cast<float>(c.screenH) * 0.5f, 0.01f) << c.name;
    EXPECT_NEAR(other.ScreenRect().width, 100.0f * runtime.uiScreen().Scale(), 0.01f) << c.name;

    // Disabled, it leaves the canvas on the default scale.
    scaler.SetEnabled(false);
    // Read with no frame in between: the rectangle has to follow the disabled scaler at once.
    EXPECT_NEAR(box.ScreenRect().width, 100.0f * runtime.uiScreen().Scale(), 0.01f) << c.name;
  }
}

TEST(CanvasScaler, HitTestingFollowsTheScaledLayout) {
  Runtime runtime;
  Canvas& canvas = MakeCanvas(runtime, "Menu", 0);
  auto& scaler = canvas.gameObject().AddComponent<CanvasScaler>();
  // 200 units wide at the screen centre: 200 px on the default scale, 100 px at half scale.
  GameObject& target = UiObject(runtime, "Target", &canvas.gameObject(), {.size = {200, 200}});
  target.AddComponent<Image>();
  // 75 px right of the centre. The target reaches 100 px to each side at full scale and 50 px at
  // half scale, so this point is hit before the reference changes and missed afterwards.
  const glm::vec2 insideOnlyAtFullScale{540 + 75, 960};
  EXPECT_EQ(UiRaycaster::Raycast(runtime, insideOnlyAtFullScale).object, &target);
  scaler.referenceResolution = {2160, 3840};
  EXPECT_EQ(UiRaycaster::Raycast(runtime, insideOnlyAtFullScale).object, nullptr);
  // 45 px lies within the 50 px that remain, so the target has shrunk and not vanished.
  EXPECT_EQ(UiRaycaster::Raycast(runtime, {540 + 45, 960}).object, &target);
}

TEST(CanvasScaler, SceneFieldsAreReadAndCheckedByName) {
  ComponentRegistry registry;
  RegisterUiComponents(registry);
  Runtime runtime;
  GameObject& object = runtime.CreateObject("Canvas");
  auto& scaler = static_cast<CanvasScaler&>(registry.Create(
      "CanvasScaler", object, {{"referenceResolution", {720, 1280}}, {"matchWidthOrHeight", 1}, {"enabled", false}}));
  EXPECT_EQ(scaler.referenceResolution, glm::vec2(720, 1280));
  EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, 1.0f);
  EXPECT_FALSE(scaler.Enabled());
  // With no fields given the component keeps its defaults, a reference of 1080x1920 matched
  // halfway.
  auto& defaults = static_cast<CanvasScaler&>(registry.Create("CanvasScaler", runtime.CreateObject("Other"), {}));
  EXPECT_EQ(defaults.referenceResolution, glm::vec2(1080, 1920));
  EXPECT_FLOAT_EQ(defaults.matchWidthOrHeight, 0.5f);

  // In order: a zero and a negative side, a bare number where a pair is needed, a match above 1
  // and one below 0, and a field name that the component does not know.
  const std::vector<nlohmann::json> refused{
      {{"referenceResolution", {0, 1280}}}, {{"referenceResolution", {720, -1}}}, {{"referenceResolution", 720}},
      {{"matchWidthOrHeight", 1.5}},        {{"matchWidthOrHeight", -0.1}},       {{"reference", {720, 1280}}},
  };
  for (const nlohmann::json& fields : refused)
    EXPECT_THROW(registry.Create("CanvasScaler", runtime.CreateObject("Bad"), fields), ComponentRegistryError)
        << fields.dump();
}

TEST(CanvasScaler, AReferenceWithoutAreaFallsBackToTheDefaultScale) {
  Runtime runtime;
  Canvas& canvas = MakeCanvas(runtime, "Menu", 0);
  auto& scaler = canvas.gameObject().AddComponent<CanvasScaler>();
  // At half the default size the default scale is 0.5, which tells the fallback apart from a fixed
  // scale of 1.
  runtime.application().screen().SetSize(540, 960);
  // These go straight into the public field, which skips the checks made when fields are read by
  // name, so ScaleFactor has to cope with them itself. A scale of zero, NaN or infinity would
  // spoil every rectangle computed from it.
  for (glm::vec2 reference : {glm::vec2(0, 0), glm::vec2(NAN, 1920), glm::vec2(1080, INFINITY)}) {
    scaler.referenceResolution = reference;
    const float scale = scaler.ScaleFactor();
    EXPECT_TRUE(std::isfinite(scale) && scale > 0.0f) << reference.x << "x" << reference.y;
  }
  scaler.referenceResolution = {0, 0};
  EXPECT_NEAR(scaler.ScaleFactor(), 0.5f, 1e-5f);
}

}  // namespace
}  // namespace engine
