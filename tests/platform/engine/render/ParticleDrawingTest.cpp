// Particles are drawn where their system is: by the cameras that see its layer, or with their
// canvas, in the plane each one shows.

#include "platform/engine/ComponentRegistry.hpp"
#include "platform/engine/EngineComponents.hpp"
#include "platform/engine/media/ParticleSystem.hpp"
#include "platform/engine/render/Camera.hpp"
#include "platform/engine/render/Renderer.hpp"
#include "platform/engine/ui/UiTestSupport.hpp"

#include "RenderTestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing::Close;
using testing::kRed;

const Color kBlack{0, 0, 0, 1};

// A 540x960 surface seen by a camera 10 units above the origin with 100 pixels per world unit:
// world (x, z) is pixel (270 + 100 x, 480 - 100 z). The interface scales by 0.5 pixels per unit,
// so a canvas point (x, y) from the centre is pixel (270 + x / 2, 480 - y / 2).
class ParticleFrame : public ::testing::Test {
 protected:
  ParticleFrame() : renderer(Renderer::CreateSoftware(540, 960)) {
    RegisterEngineComponents(registry);
    camera = &runtime.CreateObject("Camera").AddComponent<Camera>();
    camera->clearColor = kBlack;
    camera->orthographicSize = 4.8f;
    camera->gameObject().transform().SetPosition({0, 10, 0});
  }

  // A red system that lives long and keeps at most one particle; `speed` in its units a second.
  ParticleSystem& System(GameObject& object, const std::string& plane, float size, float speed) {
    return static_cast<ParticleSystem&>(registry.Create("ParticleSystem", object,
                                                        {{"plane", plane},
                                                         {"startSize", size},
                                                         {"startSpeed", speed},
                                                         {"startLifetime", 100},
                                                         {"emissionRate", 10},
                                                         {"maxParticles", 1},
                                                         {"seed", 987654321},
                                                         {"colorOverLifetime", {{1, 0, 0, 1}, {1, 0, 0, 1}}}}));
  }

  Color Pixel(glm::vec2 at) {
    return renderer->ReadPixel(static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y)));
  }

  Runtime runtime;
  ComponentRegistry registry;
  std::unique_ptr<Renderer> renderer;
  Camera* camera = nullptr;
};

TEST_F(ParticleFrame, APlayingSystemDrawsAtItsProjectedPlaceAndAStoppedClearedOneDrawsNothing) {
  GameObject& object = runtime.CreateObject("Sparks");
  object.transform().SetPosition({1, 0, 2});
  ParticleSystem& system = System(object, "XZ", 0.4f, 0.0f);  // a still disc 40 pixels across
  system.Simulate(0.1f);
  ASSERT_EQ(system.ParticleCount(), 1u);
  const glm::vec2 place{370, 280};

  renderer->Render(runtime);
  EXPECT_TRUE(Close(Pixel(place), kRed)) << "the particle's centre";
  EXPECT_TRUE(Close(Pixel(place + glm::vec2(12, -12)), kRed)) << "inside its rim";
  EXPECT_TRUE(Close(Pixel(place + glm::vec2(25, 0)), kBlack)) << "beyond its rim";
  EXPECT_TRUE(Close(Pixel({270, 480}), kBlack)) << "the world origin";

  system.Stop();
  renderer->Render(runtime);
  EXPECT_TRUE(Close(Pixel(place), kRed)) << "stopped: the particle lives out its life";

  object.SetLayer(5);
  camera->cullingMask = ~(uint32_t{1} << 5);
  renderer->Render(runtime);
  EXPECT_TRUE(Close(Pixel(place), kBlack)) << "a camera that does not see the layer";

  camera->cullingMask = ~0u;
  system.Stop(true);
  renderer->Render(runtime);
  EXPECT_TRUE(Close(Pixel(place), kBlack)) << "stopped and cleared";
  EXPECT_TRUE(Close(Pixel(place + glm::vec2(12, -12)), kBlack)) << "stopped and cleared";
}

// Cameras show a particle's x and z, canvases its x and y: a system moving in the plane that its
// view does not show stays on the horizontal line through its emitter.
TEST_F(ParticleFrame, CamerasShowTheBoardsPlaneAndCanvasesTheirOwn) {
  struct Case {
    const char* name;
    bool onCanvas;
    const char* plane;
    bool moves;  // whether the view shows the particle leaving the emitter's row
  };
  const std::vector<Case> cases{{"world, board plane", false, "XZ", true},
                                {"world, canvas plane", false, "XY", false},
                                {"canvas, canvas plane", true, "XY", true},
                                {"canvas, board plane", true, "XZ", false}};
  Canvas& canvas = testing::MakeCanvas(runtime, "Menu", 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // On the canvas: 200 units right of the centre, a disc 40 units (20 pixels) across, moving
    // 200 units (100 pixels) in half a second. In the world: 1 unit right of the origin, a disc
    // 0.2 units (20 pixels) across, moving 1 unit (100 pixels).
    GameObject& object =
        c.onCanvas ? testing::UiObject(runtime, "Burst", &canvas.gameObject(), {.position = {200, 0}, .size = {10, 10}})
                   : runtime.CreateObject("Burst");
    object.transform().SetPosition({c.onCanvas ? 7.0f : 1.0f, c.onCanvas ? 3.0f : 0.0f, 0.0f});
    const float pixelsPerUnit = c.onCanvas ? 0.5f : 100.0f;
    ParticleSystem& system = System(object, c.plane, 20.0f / pixelsPerUnit, 200.0f / pixelsPerUnit);
    system.Simulate(0.1f);
    system.Simulate(0.5f);
    ASSERT_EQ(system.ParticleCount(), 1u);
    const glm::vec3 offset = system.Particles()[0].position - object.transform().Position();
    const float along = c.plane == std::string("XZ") ? offset.z : offset.y;
    ASSERT_GT(std::abs(offset.x), 0.3f * 100.0f / pixelsPerUnit) << "the seed's direction must be slanted";
    ASSERT_GT(std::abs(along), 0.3f * 100.0f / pixelsPerUnit) << "the seed's direction must be slanted";

    const glm::vec2 emitter{370, 480};
    const glm::vec2 across{offset.x * pixelsPerUnit, 0.0f};
    const glm::vec2 shown = emitter + across - glm::vec2(0.0f, c.moves ? along * pixelsPerUnit : 0.0f);
    const glm::vec2 hidden = emitter + across - glm::vec2(0.0f, c.moves ? 0.0f : along * pixelsPerUnit);
    renderer->Render(runtime);
    EXPECT_TRUE(Close(Pixel(shown), kRed)) << "where the view shows the particle";
    EXPECT_TRUE(Close(Pixel(hidden), kBlack)) << "where the other plane would put it";
    EXPECT_TRUE(Close(Pixel(emitter), kBlack)) << "the emitter, which the particle has left";
    object.SetActive(false);  // out of the next cases' frames
  }
}

}  // namespace
}  // namespace engine
