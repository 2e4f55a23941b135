// Shapes draw with the shared material that they name: its colour tints them, its glow colour
// colours their glow, and a shape's own material changes that shape alone.

#include "platform/engine/ComponentRegistry.hpp"
#include "platform/engine/EngineComponents.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/media/MaterialLibrary.hpp"
#include "platform/engine/render/Camera.hpp"
#include "platform/engine/render/Renderer.hpp"
#include "platform/engine/render/ShapeRenderer.hpp"
#include "platform/engine/ui/UiComponents.hpp"

#include "RenderTestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using testing::Close;
using testing::kBlue;
using testing::kGreen;
using testing::kRed;
using testing::kWhite;

// On black, a channel of a glow pixel shows directly how strong the glow is there.
const Color kBlack{0, 0, 0, 1};

// 540x960 pixels, 100 pixels per world unit: world (x, z) is pixel (270 + 100 x, 480 - 100 z).
class MaterialFrame : public ::testing::Test {
 protected:
  MaterialFrame() : renderer(Renderer::CreateSoftware(540, 960)) {
    RegisterEngineComponents(registry);
    // This call registers ShapeRenderer, which Disc creates by name.
    RegisterUiComponents(registry);
    auto& camera = runtime.CreateObject("Camera").AddComponent<Camera>();
    camera.clearColor = kBlack;
    // 960 pixels over 9.6 units gives the 100 pixels per unit that At relies on.
    camera.orthographicSize = 4.8f;
    camera.gameObject().transform().SetPosition({0, 10, 0});
  }

  // Goes through the registry with JSON fields, as a scene file would, so that the material is
  // looked up by its name. The cast holds because the type name is fixed here.
  ShapeRenderer& Disc(float x, const nlohmann::json& fields) {
    GameObject& object = runtime.CreateObject("Disc");
    object.transform().SetPosition({x, 0, 0});
    return static_cast<ShapeRenderer&>(registry.Create("ShapeRenderer", object, fields));
  }

  Color At(float x, float z) {
    return renderer->ReadPixel(static_cast<int>(std::floor(270.0f + 100.0f * x)),
                               static_cast<int>(std::floor(480.0f - 100.0f * z)));
  }

  Runtime runtime;
  ComponentRegistry registry;
  std::unique_ptr<Renderer> renderer;
};

TEST_F(MaterialFrame, ASharedMaterialTintsEveryShapeThatNamesItAndAnOwnMaterialOnlyItsShape) {
  ShapeRenderer& left = Disc(-1.5f, {{"kind", "Circle"}, {"radius", 0.5}, {"material", "Border"}});
  ShapeRenderer& right = Disc(1.5f, {{"kind", "Circle"}, {"radius", 0.5}, {"material", "Border"}});
  Disc(0.0f, {{"kind", "Circle"}, {"radius", 0.5}});
  // Nothing but the discs has named this material, so finding it shows that creating a shape adds
  // it to the library.
  Material* border = runtime.materials().Find("Border");
  ASSERT_NE(border, nullptr);
  EXPECT_EQ(left.SharedMaterial(), border);
  EXPECT_EQ(right.SharedMaterial(), border);

  renderer->Render(runtime);
  EXPECT_TRUE(Close(At(-1.5f, 0), kWhite)) << "a material with no colour set changes nothing";

  // The shapes are not touched after this change; the next frame must read the colour from the
  // material.
  border->SetColor("_Color", {1, 0, 0, 1});
  renderer->Render(runtime);
  EXPECT_TRUE(Close(At(-1.5f, 0), kRed));
  EXPECT_TRUE(Close(At(1.5f, 0), kRed));
  EXPECT_TRUE(Close(At(0.0f, 0), kWhite)) << "a shape without a material";

  // GetMaterial detaches the right disc from the shared material. The shared one turns blue only
  // afterwards, so a disc still attached would show blue instead of green.
  right.GetMaterial().SetColor("_Color", {0, 1, 0, 1});
  border->SetColor("_Color", {0, 0, 1, 1});
  renderer->Render(runtime);
  EXPECT_TRUE(Close(At(-1.5f, 0), kBlue)) << "still the shared one";
  EXPECT_TRUE(Close(At(1.5f, 0), kGreen)) << "its own copy";
}

TEST_F(MaterialFrame, AGlowRingFadesOutsideTheCircleInTheMaterialsGlowColour) {
  Disc(-1.5f, {{"kind", "Circle"}, {"radius", 0.5}, {"glowWidth", 0.5}, {"glowColor", "#FF0000"}});
  Disc(1.5f, {{"kind", "Circle"}, {"radius", 0.5}, {"glowWidth", 0.5}, {"material", "Glow"}});
  // The second disc sets no glow colour itself. Creating it has already added the material, so
  // Find has something to return.
  runtime.materials().Find("Glow")->SetColor("_GlowColor", {0, 0, 1, 1});
  renderer->Render(runtime);
  const Color nearRed = At(-1.5f + 0.6f, 0);
  const Color farRed = At(-1.5f + 0.9f, 0);
  EXPECT_GT(nearRed.r, 0.6f) << "just outside the rim";
  // The circle is white, so green here would mean that the circle's own colour had spilled into
  // the glow.
  EXPECT_LT(nearRed.g, 0.05f);
  EXPECT_GT(nearRed.r, farRed.r) << "fading outwards";
  EXPECT_GT(farRed.r, 0.0f);
  EXPECT_TRUE(Close(At(-1.5f + 1.05f, 0), kBlack)) << "beyond the glow";
  EXPECT_TRUE(Close(At(-1.5f, 0), kWhite)) << "the circle over its glow";
  const Color nearBlue = At(1.5f + 0.6f, 0);
  EXPECT_GT(nearBlue.b, 0.6f) << "the material's glow colour";
  EXPECT_LT(nearBlue.r, 0.05f);
}

TEST(MaterialLibrary, OneMaterialPerNameThatOutlivesTheObjectsNamingIt) {
  Runtime runtime;
  ComponentRegistry registry;
  RegisterEngineComponents(registry);
  RegisterUiComponents(registry);
  GameObject& object = runtime.CreateObject("Wall");
  auto& shape = static_cast<ShapeRenderer&>(registry.Create("ShapeRenderer", object, {{"material", "Wall"}}));
  // Asking for a name already in use returns the existing material, which is why the count stays
  // at one.
  Material& wall = runtime.materials().Shared("Wall");
  EXPECT_EQ(shape.SharedMaterial(), &wall);
  EXPECT_EQ(runtime.materials().Count(), 1u);
  wall.SetColor("_Color", {0, 1, 0, 1});
  runtime.Destroy(object);
  // The step gives the destruction a frame to finish before the library is checked.
  runtime.Step();
  // Comparing addresses shows that the material was kept, not made again, so references to it stay
  // valid.
  ASSERT_EQ(runtime.materials().Find("Wall"), &wall);
  EXPECT_EQ(wall.GetColor("_Color"), glm::vec4(0, 1, 0, 1));
  // An empty name is refused both here and through a component's field, where it surfaces as a
  // field error.
  EXPECT_THROW(runtime.materials().Shared(""), std::invalid_argument);
  EXPECT_THROW(registry.Create("ShapeRenderer", runtime.CreateObject("Nameless"), {{"material", ""}}),
               ComponentFieldError);
}

}  // namespace
}  // namespace engine
