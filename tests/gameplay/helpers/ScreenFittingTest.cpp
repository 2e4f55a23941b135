// The components that fit cameras, positions and interface rectangles to the screen's
// proportions, and the one that keeps an object on another.

#include "gameplay/GameplayComponents.hpp"
#include "gameplay/helpers/CameraRatioScript.hpp"
#include "gameplay/helpers/RepositionZAlongCameraBorderAndRatioScript.hpp"
#include "gameplay/helpers/ScreenProportions.hpp"
#include "platform/engine/ComponentRegistry.hpp"
#include "platform/engine/EngineComponents.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/render/Camera.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/UiComponents.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace {

using Velmora::Scripts::Helpers::PortraitFactor;
using Velmora::Scripts::Helpers::RepositionZAlongCameraBorderAndRatioScript;

// The components under test are created straight from the registry, without a scene. A test sets
// the screen size, steps the runtime and reads the result, because the components act during a
// frame and not when the size is set.
class ScreenFitting : public ::testing::Test {
 protected:
  ScreenFitting() {
    engine::RegisterEngineComponents(registry);
    engine::RegisterUiComponents(registry);
    Velmora::Scripts::Game::RegisterComponents(registry);
  }

  // The caller gives the type without its prefix and gets the base class back; a test that needs
  // the script's own members casts the reference itself.
  engine::Component& Add(const char* type, engine::GameObject& object, const nlohmann::json& fields) {
    return registry.Create(std::string("Velmora.") + type, object, fields);
  }
  void Screen(int width, int height) { runtime.application().screen().SetSize(width, height); }

  engine::Runtime runtime;
  engine::ComponentRegistry registry;
};

// One set of components goes through all the screen sizes in turn. At 1080x2340 the factor is 2340
// / 1080, about 2.167, so the camera rises from 12 to 26, its size grows from 6 to 13 and the
// board moves from z = -3 to -6.5.
TEST_F(ScreenFitting, PortraitFactorStretchesTallScreensOnlyAndTheCamerasAndPositionsFollowIt) {
  struct Case {
    int width, height;
    float factor;
  };
  const std::vector<Case> cases{{1920, 1080, 1.0f},            // landscape
                                {1080, 1920, 16.0f / 9.0f},    // portrait 16:9
                                {1000, 1000, 1.0f},            // square
                                {1080, 2340, 2340.0f / 1080},  // a taller phone
                                {0, 0, 1.0f}};                 // minimised
  engine::GameObject& camera = runtime.CreateObject("Camera");
  auto& view = camera.AddComponent<engine::Camera>();
  engine::GameObject& target = runtime.CreateObject("Board");
  engine::GameObject& fitting = runtime.CreateObject("Fitting");
  Add("AdaptCameraHeightForPortraitScript", fitting, {{"referencePosition", 12}, {"targetCamera", "/Camera"}});
  Add("AdaptCameraOrthoGraphicSizeForPortraitScript", fitting, {{"referencePosition", 6}, {"targetCamera", "/Camera"}});
  Add("AdaptZPositionForPortraitScript", fitting, {{"referencePosition", -3}, {"targetTransform", "/Board"}});
  // The square screen comes after a portrait one, so the values must return to their references. A
  // component that multiplied the current value instead of the reference would drift from row to
  // row.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    EXPECT_FLOAT_EQ(PortraitFactor(c.width, c.height), c.factor);
    Screen(c.width, c.height);
    runtime.Step();
    EXPECT_EQ(camera.transform().Position(), glm::vec3(0.0f, 12.0f * c.factor, 0.0f));
    EXPECT_FLOAT_EQ(view.orthographicSize, 6.0f * c.factor);
    EXPECT_EQ(target.transform().Position(), glm::vec3(0.0f, 0.0f, -3.0f * c.factor));
  }
  // The view's scale divides by the orthographic size.
  for (const double size : {0.0, -1.0})
    EXPECT_THROW(Add("AdaptCameraOrthoGraphicSizeForPortraitScript", fitting,
                     {{"referencePosition", size}, {"targetCamera", "/Camera"}}),
                 std::exception);
}

// The ratio here is width over height, and each component writes ratio x a + b. The test plants
// other values between frames to see in which frames the components write at all.
TEST_F(ScreenFitting, RatioComponentsActInTheFirstFrameAndAfterEachChangeOfRatioOnly) {
  engine::GameObject& panel = runtime.CreateObject("Panel");
  auto& rect = panel.AddComponent<engine::RectTransform>();
  rect.anchorMin = {0.25f, 0.1f};
  rect.anchorMax = {0.75f, 0.9f};
  engine::GameObject& fitting = runtime.CreateObject("Fitting");
  Add("AdjustWidthAndHeightAlongCameraRatio", fitting, {{"targetTransform", "/Panel"}, {"a", 100}, {"b", 10}});
  Add("ChangeBottomCanvasAnchorAlongCameraRatio", fitting, {{"targetRectTransform", "/Panel"}, {"a", 0.2}, {"b", 0}});
  Add("ChangeTopCanvasAnchorAlongCameraRatio", fitting, {{"targetRectTransform", "/Panel"}, {"a", -0.2}, {"b", 1}});
  // At a ratio of 0.5 this expects a size of 0.5 x 100 + 10 = 60 both ways, a bottom anchor of 0.1
  // and a top anchor of 1 - 0.1 = 0.9.
  auto expect = [&](float q, const char* when) {
    SCOPED_TRACE(when);
    EXPECT_FLOAT_EQ(rect.sizeDelta.x, q * 100 + 10);
    EXPECT_FLOAT_EQ(rect.sizeDelta.y, q * 100 + 10);
    EXPECT_FLOAT_EQ(rect.anchorMin.y, q * 0.2f);
    EXPECT_FLOAT_EQ(rect.anchorMax.y, 1 - q * 0.2f);
    EXPECT_FLOAT_EQ(rect.anchorMin.x, 0.25f) << "the anchors keep their x";
    EXPECT_FLOAT_EQ(rect.anchorMax.x, 0.75f);
  };
  // Values the components would replace if they ran; finding them again after a frame means that
  // nothing was written.
  auto overwrite = [&] {
    rect.sizeDelta = {1, 2};
    rect.anchorMin.y = 0.3f;
    rect.anchorMax.y = 0.6f;
  };
  Screen(1000, 2000);
  runtime.Step();
  expect(0.5f, "first frame");
  overwrite();
  runtime.RunFrames(3);
  EXPECT_EQ(rect.sizeDelta, glm::vec2(1, 2)) << "the ratio did not change";
  EXPECT_FLOAT_EQ(rect.anchorMin.y, 0.3f);
  EXPECT_FLOAT_EQ(rect.anchorMax.y, 0.6f);
  Screen(2000, 4000);  // another size, the same ratio
  runtime.Step();
  EXPECT_EQ(rect.sizeDelta, glm::vec2(1, 2));
  // Zero by zero has no quotient, so the frame must leave the rectangle as it is rather than write
  // a meaningless number into it.
  Screen(0, 0);  // minimised: no ratio
  runtime.Step();
  EXPECT_EQ(rect.sizeDelta, glm::vec2(1, 2));
  // The ratio goes from 0.5 to 1.5, with the minimised frame in between. The size becomes 1.5 x
  // 100 + 10 = 160 and the top anchor 1 - 0.3 = 0.7.
  Screen(1500, 1000);
  runtime.Step();
  expect(1.5f, "the first frame after a change");
}

// A camera 20 above the origin showing 5 units either side of z = 0 on a 1000x2000 screen
// (200 pixels per unit): the top edge is z = 5, the bottom z = -5. The lower limit sits at
// z = -3, the margin is 1, the share 0.5.
TEST_F(ScreenFitting, RepositionPlacesOnTheFirstFrameAndAgainOnlyWhenSomethingItPlacesFromChanges) {
  Screen(1000, 2000);
  engine::GameObject& cameraObject = runtime.CreateObject("Camera");
  cameraObject.transform().SetPosition({0, 20, 0});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  runtime.CreateObject("Limit").transform().SetPosition({0, 0, -3});
  engine::GameObject& target = runtime.CreateObject("Target");
  target.transform().SetPosition({2, 1, 0});
  // Both rounds share the camera, the limit and the target, but each makes its own script, which
  // starts with its own first frame, share and margin.
  for (const bool top : {true, false}) {
    SCOPED_TRACE(top ? "top" : "bottom");
    auto& script = static_cast<RepositionZAlongCameraBorderAndRatioScript&>(
        Add("RepositionZAlongCameraBorderAndRatioScript", runtime.CreateObject("Fitting"),
            {{"targetCamera", "/Camera"},
             {"lowerLimit", "/Limit"},
             {"targetTransform", "/Target"},
             {"percentage", 0.5},
             {"topMargin", 1},
             {"top", top}}));
    // z0 = 5 - 1 = 4, v = -3 + 7 x 0.5 = 0.5 -> min 0.5 (top); z0 = -6, v = -4.5 -> max -4.5.
    runtime.Step();
    EXPECT_EQ(target.transform().Position(), glm::vec3(2, 1, top ? 0.5f : -4.5f)) << "the first frame places";
    // One row is one thing the script places from. An empty function marks the row in which no
    // placement may happen.
    struct Change {
      const char* what;
      std::function<void()> apply;  // nullptr: nothing changes
    };
    // The changes add up: a row leaves its value in place for the rows after it, which is why the
    // final position below is worked out from all of them together.
    const std::vector<Change> changes{
        {"nothing", nullptr},
        {"percentage", [&] { script.percentage = 0.25f; }},
        {"top margin", [&] { script.topMargin = 2; }},
        {"screen size", [&] { Screen(1000, 1000); }},
        {"camera size", [&] { camera.orthographicSize = 8; }},
        {"top", [&] { script.top = !script.top; }},
    };
    for (const Change& change : changes) {
      const int64_t before = script.Placements();
      // z = 77 is a marker that no placement here produces. It stays when the script keeps still,
      // and the row without a change also shows that moving the target is no reason to place it
      // again.
      target.transform().SetPosition({2, 1, 77});
      if (change.apply) change.apply();
      runtime.Step();
      EXPECT_EQ(script.Placements(), before + (change.apply ? 1 : 0)) << change.what;
      EXPECT_EQ(target.transform().Position().z == 77.0f, !change.apply) << change.what;
      // A second frame without a further change must not add a placement, so the script has to
      // remember the new values and not just notice a difference.
      runtime.Step();
      EXPECT_EQ(script.Placements(), before + (change.apply ? 1 : 0)) << change.what << ", a frame later";
    }
    // After all the changes: 1000x1000 with size 8 shows z -8..8; the edge (bottom after the
    // last flip from top, top after the flip from bottom) less a margin of 2, a quarter of the way.
    const float z0 = top ? -8.0f - 2.0f : 8.0f - 2.0f;
    // Started at the top, z0 is -10 and v = -3 - 7 x 0.25 = -4.75, and the larger one wins.
    // Started at the bottom, z0 is 6 and v = -3 + 9 x 0.25 = -0.75, and the smaller one wins.
    const float v = -3.0f + (z0 + 3.0f) * 0.25f;
    EXPECT_FLOAT_EQ(target.transform().Position().z, top ? std::max(z0, v) : std::min(z0, v));
    // The old script would otherwise go on placing the shared target in the second round. Camera
    // size and screen go back to what the first round began with.
    script.SetEnabled(false);
    camera.orthographicSize = 5;
    Screen(1000, 2000);
  }
}

TEST_F(ScreenFitting, FollowTransformSitsOnItsTargetAndScalesWithTheScaleTarget) {
  engine::GameObject& leader = runtime.CreateObject("Leader");
  engine::GameObject& scaler = runtime.CreateObject("Scaler");
  engine::GameObject& plain = runtime.CreateObject("Plain");
  plain.transform().SetLocalScale({2, 2, 2});
  engine::GameObject& scaled = runtime.CreateObject("Scaled");
  // The scale is set before the component is added, because the shares below are taken of the
  // scale the object has at creation.
  scaled.transform().SetLocalScale({2, 4, 6});
  Add("FollowTransformScript", plain, {{"targetPositionTransform", "/Leader"}});
  Add("FollowTransformScript", scaled, {{"targetPositionTransform", "/Leader"}, {"targetScaleTransform", "/Scaler"}});
  struct Case {
    float targetScale;
    float share;  // of the scale at creation
  };
  // The share is the scale target's x held between 0 and 1: 3 counts as 1 and -1 as 0. The row
  // after 0 matters most, since a script that multiplied its current scale would be stuck at zero.
  for (const Case& c : std::vector<Case>{{0.5f, 0.5f}, {0.0f, 0.0f}, {3.0f, 1.0f}, {-1.0f, 0.0f}, {1.0f, 1.0f}}) {
    SCOPED_TRACE(c.targetScale);
    leader.transform().SetPosition({c.targetScale, 2, -1});
    // The 9s in y and z would show up in the result if anything but x were read.
    scaler.transform().SetLocalScale({c.targetScale, 9, 9});
    runtime.Step();
    EXPECT_EQ(plain.transform().Position(), leader.transform().Position());
    EXPECT_EQ(scaled.transform().Position(), leader.transform().Position());
    EXPECT_EQ(plain.transform().LocalScale(), glm::vec3(2, 2, 2)) << "no scale target";
    EXPECT_EQ(scaled.transform().LocalScale(), glm::vec3(2, 4, 6) * c.share);
  }
}

}  // namespace
