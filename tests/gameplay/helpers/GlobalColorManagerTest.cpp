// The colour scheme: SetColors colours the scene from its gradients, and going away puts the
// shared border materials back to their gradients' start.

#include "gameplay/GameplayComponents.hpp"
#include "gameplay/helpers/GlobalColorManager.hpp"
#include "platform/engine/ComponentRegistry.hpp"
#include "platform/engine/EngineComponents.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/media/MaterialLibrary.hpp"
#include "platform/engine/render/Camera.hpp"
#include "platform/engine/render/ShapeRenderer.hpp"
#include "platform/engine/ui/UiComponents.hpp"

#include <gtest/gtest.h>

namespace {

using Velmora::Scripts::Helpers::GlobalColorManager;

// Two keys only, at time 0 and time 1, so that asking for either end gives an authored colour
// exactly and the expectations need no blending.
nlohmann::json Gradient(const char* from, const char* to) {
  return nlohmann::json::array({{{"Time", 0}, {"Color", from}}, {{"Time", 1}, {"Color", to}}});
}

// Materials hand back a glm::vec4 while renderers hold an engine::Color; this puts the expected
// colour into the material's form, in r, g, b, a order.
glm::vec4 Vec(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

// No scene is loaded here: the objects are made by hand and the manager through the registry, from
// the same kind of JSON fields a scene would give. The raw pointers belong to the runtime's
// objects, so a test must not use one after destroying its object.
class GlobalColors : public ::testing::Test {
 protected:
  // The objects come before the manager, so that the paths in its fields have something to name.
  // The five gradients differ at both ends; a colour sent to the wrong place therefore shows up as
  // a wrong value.
  GlobalColors() {
    engine::RegisterEngineComponents(registry);
    engine::RegisterUiComponents(registry);
    Velmora::Scripts::Game::RegisterComponents(registry);
    camera = &runtime.CreateObject("Camera").AddComponent<engine::Camera>();
    backdrop = &runtime.CreateObject("Backdrop").AddComponent<engine::ShapeRenderer>();
    icon = &runtime.CreateObject("Icon").AddComponent<engine::ShapeRenderer>();
    manager =
        &static_cast<GlobalColorManager&>(registry.Create("Velmora.GlobalColorManager", runtime.CreateObject("Colors"),
                                                          {{"backgroundCamera", "/Camera"},
                                                           {"cameraBackgroundGradient", Gradient("#000000", "#FFFFFF")},
                                                           {"cheeseBackgroundSprites", {"/Backdrop"}},
                                                           {"cheeseBackgroundGradient", Gradient("#FF0000", "#00FF00")},
                                                           {"centerIconSprites", {"/Icon"}},
                                                           {"centerIconGradient", Gradient("#0000FF", "#FF0000")},
                                                           {"hardBorderMaterial", "HardBorder"},
                                                           {"hardBorderGradient", Gradient("#FF8000", "#0080FF")},
                                                           {"softBorderMaterial", "SoftBorder"},
                                                           {"softBorderGradient", Gradient("#00FF80", "#8000FF")},
                                                           {"cycleTime", 10}}));
    // Looked up once the manager exists, since nothing else in the fixture names these materials.
    hard = runtime.materials().Find("HardBorder");
    soft = runtime.materials().Find("SoftBorder");
  }

  engine::Runtime runtime;
  engine::ComponentRegistry registry;
  engine::Camera* camera = nullptr;
  engine::ShapeRenderer* backdrop = nullptr;
  engine::ShapeRenderer* icon = nullptr;
  GlobalColorManager* manager = nullptr;
  engine::Material* hard = nullptr;
  engine::Material* soft = nullptr;
};

TEST_F(GlobalColors, SetColorsPaintsTheSceneAndItsEndPutsTheBorderMaterialsBackToTheirStart) {
  ASSERT_NE(hard, nullptr);
  ASSERT_NE(soft, nullptr);
  // Time 1 is the last key of each gradient. For the hard border that is #0080FF, where 0x80 is
  // 128, hence 128 / 255 in green.
  manager->SetColors(1.0f, false);
  EXPECT_EQ(camera->clearColor, (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(backdrop->color, (engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(icon->color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(hard->GetColor("_Color"), Vec(engine::Color{0, 128 / 255.0f, 1, 1}));
  EXPECT_EQ(soft->GetColor("_Color"), Vec(engine::Color{128 / 255.0f, 0, 1, 1}));

  // Time 0 would turn the camera black and the backdrop red, so finding them still white and green
  // proves that they were skipped.
  manager->SetColors(0.0f, true);  // for saving: the materials only
  EXPECT_EQ(camera->clearColor, (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(backdrop->color, (engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(hard->GetColor("_Color"), Vec(engine::Color{1, 128 / 255.0f, 0, 1}));

  // The call above left the materials at their start; they are moved to the end first, or the
  // restoring could not be told from doing nothing.
  manager->SetColors(1.0f, false);
  runtime.Destroy(manager->gameObject());
  // The checks wait for a frame so that the requested destruction has been carried out. The
  // manager pointer is dead from here on.
  runtime.Step();
  EXPECT_EQ(hard->GetColor("_Color"), Vec(engine::Color{1, 128 / 255.0f, 0, 1})) << "the hard border's start colour";
  EXPECT_EQ(soft->GetColor("_Color"), Vec(engine::Color{0, 1, 128 / 255.0f, 1})) << "the soft border's start colour";
  EXPECT_EQ(camera->clearColor, (engine::Color{1, 1, 1, 1})) << "the scene's own objects are left alone";
}

TEST_F(GlobalColors, LaunchEnablesAndRecordsTheGameTimeAndResetDisables) {
  // Some frames pass first so that game time is above zero and a recorded start differs from an
  // unset 0.
  runtime.RunFrames(3);
  manager->Reset();
  EXPECT_FALSE(manager->Enabled());
  manager->Launch();
  EXPECT_TRUE(manager->Enabled());
  EXPECT_DOUBLE_EQ(manager->StartTime(), runtime.time().GameTime());
  EXPECT_GT(manager->StartTime(), 0.0);
}

}  // namespace
