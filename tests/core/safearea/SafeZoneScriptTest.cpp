// The safe-area components in a scene: the fitted rectangle, its mask, its canvas's scaler and
// the four margin panels follow the safe area, and a frame without a usable screen is skipped.

#include "core/safearea/Components/SafeZoneMarginsScript.hpp"
#include "core/safearea/Components/SafeZoneScript.hpp"
#include "core/safearea/Contracts/ISafeAreaProvider.hpp"
#include "core/safearea/SafeAreaComponents.hpp"
#include "platform/di/Di.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/scene/SceneManager.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/CanvasScaler.hpp"
#include "platform/engine/ui/RectMask.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/UiComponents.hpp"
#include "support/GameHarness.hpp"
#include "support/RecordingLogSink.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Common::Engine::ISafeAreaProvider;
using engine::ScreenRect;
using testing_support::GameHarness;

namespace {

// Hands the scripts whatever rectangle a test last stored in area. Tests write the field between
// frames, and the next stepped frame picks the new value up through the interface.
class ProviderStandIn final : public ISafeAreaProvider {
 public:
  ScreenRect SafeArea() const override { return area; }
  ScreenRect area;
};

// Binds the fixture's provider by reference rather than a copy, so an area assigned after the
// scene has loaded still reaches the scripts.
class Bindings final : public di::Installer {
 public:
  explicit Bindings(ProviderStandIn& provider) : provider_(provider) {}
  void InstallBindings(di::DiContainer& container) override {
    // With bindSelf off the object can be resolved only as ISafeAreaProvider, not by its concrete
    // type.
    container.BindInstance(provider_, di::Interfaces<ISafeAreaProvider>{}, {.bindSelf = false});
  }

 private:
  ProviderStandIn& provider_;
};

// nlohmann reads a braced list made up of string-keyed pairs as an object and other lists as
// arrays, hence the extra braces: components must be an array, here holding one object.
nlohmann::json Panel(const std::string& name) {
  return {{"name", name}, {"components", {{{"type", "RectTransform"}}}}};
}

class SafeZone : public ::testing::Test {
 protected:
  // Scenes name their components by type text, so both sets have to be registered before the first
  // Load.
  SafeZone() {
    engine::RegisterUiComponents(game.components());
    Common::Engine::RegisterSafeAreaComponents(game.components());
  }

  // A canvas with a scaler (720x1280, so the scale shows in the reference resolution), a fitted
  // and masked rectangle ("Root/Fitted") and four margin panels ("Root/Margins/...").
  void Load(bool noInjection = false) {
    // References between components are paths relative to the object that carries them: ".." leads
    // from Fitted up to Root, where the CanvasScaler sits.
    nlohmann::json fitted = {
        {"name", "Fitted"},
        {"components",
         {{{"type", "RectTransform"}},
          {{"type", "RectMask"}},
          {{"type", "Common.SafeZoneScript"},
           {"fields",
            {{"rectTransform", ""}, {"rectMask", ""}, {"canvasScaler", ".."}, {"noInjectionVersion", noInjection}}}}}}};
    // The four panel paths are plain child names, so they must match the names given to Panel in
    // the children list below.
    nlohmann::json margins = {{"name", "Margins"},
                              {"components",
                               {{{"type", "RectTransform"}},
                                {{"type", "Common.SafeZoneMarginsScript"},
                                 {"fields",
                                  {{"topRectTransform", "Top"},
                                   {"bottomRectTransform", "Bottom"},
                                   {"leftRectTransform", "Left"},
                                   {"rightRectTransform", "Right"},
                                   {"noInjectionVersion", noInjection}}}}}},
                              {"children", {Panel("Top"), Panel("Bottom"), Panel("Left"), Panel("Right")}}};
    nlohmann::json root = {{"name", "Root"},
                           {"components",
                            {{{"type", "Canvas"}},
                             {{"type", "CanvasScaler"}, {"fields", {{"referenceResolution", {720, 1280}}}}},
                             {{"type", "RectTransform"}}}},
                           {"children", {fitted, margins}}};
    std::vector<std::unique_ptr<di::Installer>> extra;
    // The provider is bound only for the injected version. Without the installer, the scripts have
    // to get by with the noInjectionVersion field set above, so the flag and the binding change
    // together.
    if (!noInjection) extra.push_back(std::make_unique<Bindings>(provider));
    // The installers are moved into the load, so every Load builds its own.
    game.scenes().LoadSceneNow(nlohmann::json{{"name", "Safe"}, {"objects", {root}}}, "safe.json", std::move(extra));
  }

  // Looks the object up afresh on each call, so no reference from an earlier scene is kept. A
  // wrong path throws with its name; the object found must carry a RectTransform, because the
  // component is dereferenced unchecked.
  engine::RectTransform& Rect(const std::string& path) {
    engine::GameObject* object = game.runtime().scene().Find(path);
    if (object == nullptr) throw std::runtime_error("no object " + path);
    return *object->GetComponent<engine::RectTransform>();
  }

  // Changes only the window size. The provider's area is separate state, so a test that wants the
  // two to agree sets both.
  void SetScreen(int32_t w, int32_t h) { game.runtime().application().screen().SetSize(w, h); }
  engine::RectMask& Mask() { return *game.runtime().scene().Find("Root/Fitted")->GetComponent<engine::RectMask>(); }
  engine::Canvas& RootCanvas() { return *game.runtime().scene().Find("Root")->GetComponent<engine::Canvas>(); }
  // Returns a copy of the scaler's current value, so a result taken before a frame does not change
  // with it.
  glm::vec2 Reference() {
    return game.runtime().scene().Find("Root")->GetComponent<engine::CanvasScaler>()->referenceResolution;
  }

  GameHarness game;
  ProviderStandIn provider;
};

// Corners as fractions of the parent, from 0,0 at the bottom left to 1,1 at the top right. A safe
// area 1900 high from 0 on a 2000 high screen ends at 1900 / 2000 = 0.95.
struct Anchors {
  glm::vec2 min, max;
};

// Compares each coordinate on its own, so a failure shows which edge is off, with the label
// telling which rectangle or step it belongs to.
void ExpectAnchors(const engine::RectTransform& rect, Anchors expected, const std::string& what) {
  EXPECT_FLOAT_EQ(rect.anchorMin.x, expected.min.x) << what;
  EXPECT_FLOAT_EQ(rect.anchorMin.y, expected.min.y) << what;
  EXPECT_FLOAT_EQ(rect.anchorMax.x, expected.max.x) << what;
  EXPECT_FLOAT_EQ(rect.anchorMax.y, expected.max.y) << what;
}

// One safe area with everything it should lead to. The four panels are stated in full even where
// they have no thickness, since a panel without a band to cover is expected to collapse onto its
// screen edge, such as top from y 1 to y 1.
struct LayoutCase {
  const char* name;
  ScreenRect area;  // on a 1000 × 2000 screen
  Anchors fitted, top, bottom, left, right;
  // Expected as soon as some edge of the screen is unsafe; with the full screen safe the mask is
  // off.
  bool masked;
  // Each axis is scaled by screen size over safe size. For a safe width of 800 on 1000 that is 720
  // / 800 * 1000 = 900, and for a safe height of 1950 on 2000 it is 1280 / 1950 * 2000, about
  // 1312.8.
  glm::vec2 reference;  // the scaler's, from 720 × 1280 at start
};

// GoogleTest finds this overload by argument type and prints the name instead of the raw bytes of
// the struct.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class SafeZoneLayout : public SafeZone, public ::testing::WithParamInterface<LayoutCase> {};

// Screen and area are set before the load, and the results are read after a single frame, so one
// update has to bring rectangle, panels, mask and scaler into line.
TEST_P(SafeZoneLayout, FitsTheRectangleAndCoversTheUnsafeBands) {
  const LayoutCase& c = GetParam();
  SetScreen(1000, 2000);
  provider.area = c.area;
  Load();
  game.StepFrames(1);
  ExpectAnchors(Rect("Root/Fitted"), c.fitted, "fitted");
  ExpectAnchors(Rect("Root/Margins/Top"), c.top, "top");
  ExpectAnchors(Rect("Root/Margins/Bottom"), c.bottom, "bottom");
  ExpectAnchors(Rect("Root/Margins/Left"), c.left, "left");
  ExpectAnchors(Rect("Root/Margins/Right"), c.right, "right");
  EXPECT_EQ(Mask().Enabled(), c.masked);
  EXPECT_FLOAT_EQ(Reference().x, c.reference.x);
  EXPECT_FLOAT_EQ(Reference().y, c.reference.y);
}

// In the last case the area {100, 50, 800, 1950} leaves 100 free on the left, 100 on the right
// (100 + 800 = 900) and 50 at the bottom, and reaches the top (50 + 1950 = 2000). The side panels
// still run the full height, so they overlap the bottom panel in the corners.
INSTANTIATE_TEST_SUITE_P(Areas, SafeZoneLayout,
                         ::testing::Values(LayoutCase{"NoNotch",
                                                      {0, 0, 1000, 2000},
                                                      {{0, 0}, {1, 1}},
                                                      {{0, 1}, {1, 1}},
                                                      {{0, 0}, {1, 0}},
                                                      {{0, 0}, {0, 1}},
                                                      {{1, 0}, {1, 1}},
                                                      false,
                                                      {720, 1280}},
                                           LayoutCase{"NotchAtTop",
                                                      {0, 0, 1000, 1900},
                                                      {{0, 0}, {1, 0.95f}},
                                                      {{0, 0.95f}, {1, 1}},
                                                      {{0, 0}, {1, 0}},
                                                      {{0, 0}, {0, 1}},
                                                      {{1, 0}, {1, 1}},
                                                      true,
                                                      {720, 1280.0f / 1900.0f * 2000.0f}},
                                           LayoutCase{"LandscapeNotchAndHomeBar",
                                                      {100, 50, 800, 1950},
                                                      {{0.1f, 0.025f}, {0.9f, 1}},
                                                      {{0, 1}, {1, 1}},
                                                      {{0, 0}, {1, 0.025f}},
                                                      {{0, 0}, {0.1f, 1}},
                                                      {{0.9f, 0}, {1, 1}},
                                                      true,
                                                      {720.0f / 800.0f * 1000.0f, 1280.0f / 1950.0f * 2000.0f}}),
                         [](const ::testing::TestParamInfo<LayoutCase>& testCase) {
                           return std::string(testCase.param.name);
                         });

// Runs four areas through one loaded scene, so state kept from an earlier frame would show in a
// later one.
TEST_F(SafeZone, FollowsAChangeOfTheSafeArea) {
  SetScreen(1000, 2000);
  provider.area = {0, 0, 1000, 2000};
  Load();
  game.StepFrames(1);
  provider.area = {0, 0, 1000, 1900};  // the phone turned, the notch is now at the top
  game.StepFrames(1);
  ExpectAnchors(Rect("Root/Fitted"), {{0, 0}, {1, 0.95f}}, "fitted");
  ExpectAnchors(Rect("Root/Margins/Top"), {{0, 0.95f}, {1, 1}}, "top");
  EXPECT_TRUE(Mask().Enabled());
  // Unsafe by 100 at both ends, which leaves 1800 and gives 1280 / 1800 * 2000, about 1422.2.
  // Scaling the 1347.4 of the previous step instead would give about 1497.1.
  provider.area = {0, 100, 1000, 1800};
  game.StepFrames(1);
  // Each reference resolution derives from the one at start, not from the last one applied.
  EXPECT_FLOAT_EQ(Reference().y, 1280.0f / 1800.0f * 2000.0f);
  provider.area = {0, 0, 1000, 2000};
  game.StepFrames(1);
  EXPECT_FALSE(Mask().Enabled());
  // Compared exactly: once the whole screen is safe again, the starting resolution has to come
  // back without any rounding left over.
  EXPECT_EQ(Reference(), glm::vec2(720, 1280));
}

TEST_F(SafeZone, TheMaskIsReconsideredEveryFrameAndStaysOffWhileTheRootCanvasIsDisabled) {
  SetScreen(1000, 2000);
  provider.area = {0, 0, 1000, 1900};
  Load();
  // Each step sets the canvas and the mask, runs one frame and reads the mask, carrying on from
  // the state the previous step left.
  struct Step {
    const char* name;
    bool canvasEnabled;
    bool maskBefore;  // set from outside before the frame
    bool masked;
  };
  // The safe area never changes: the mask still follows the canvas and undoes outside changes.
  const std::vector<Step> steps = {
      {"first frame", true, false, true},
      {"canvas disabled", false, true, false},
      {"canvas still disabled, mask switched on from outside", false, true, false},
      {"canvas enabled again", true, false, true},
      {"mask switched off from outside", true, false, true},
  };
  for (const Step& step : steps) {
    // Both are set before the frame, so the script's update is the last to touch the mask before
    // the check.
    RootCanvas().SetEnabled(step.canvasEnabled);
    Mask().SetEnabled(step.maskBefore);
    game.StepFrames(1);
    EXPECT_EQ(Mask().Enabled(), step.masked) << step.name;
  }
}

TEST(SafeZoneRootCanvas, IsTheOutermostCanvasAboveAndItsAbsenceFailsAtCreation) {
  GameHarness game;
  engine::RegisterUiComponents(game.components());
  Common::Engine::RegisterSafeAreaComponents(game.components());
  // Runs without a provider, as no installer is passed in this test. The mask and scaler
  // references are left out, and the zone must still load and run a frame.
  const nlohmann::json zone = {{"type", "Common.SafeZoneScript"},
                               {"fields", {{"rectTransform", ""}, {"noInjectionVersion", true}}}};
  // Two canvases lie above the zone, so taking the nearest one, Inner, would be told apart from
  // taking the outermost.
  const nlohmann::json nested = {
      {"name", "Outer"},
      {"components", {{{"type", "Canvas"}}, {{"type", "RectTransform"}}}},
      {"children",
       {{{"name", "Inner"},
         {"components", {{{"type", "Canvas"}}, {{"type", "RectTransform"}}}},
         {"children", {{{"name", "Zone"}, {"components", {{{"type", "RectTransform"}}, zone}}}}}}}}};
  const nlohmann::json loose = {{"name", "Loose"}, {"components", {{{"type", "RectTransform"}}, zone}}};

  game.scenes().LoadSceneNow(nlohmann::json{{"name", "Zones"}, {"objects", {nested}}}, "zones.json");
  game.StepFrames(1);
  engine::Scene& scene = game.runtime().scene();
  auto* inTree = scene.Find("Outer/Inner/Zone")->GetComponent<Common::Engine::SafeZoneScript>();
  // Compares pointers: it must be Outer's own component, not merely an equal one.
  EXPECT_EQ(inTree->RootCanvas(), scene.Find("Outer")->GetComponent<engine::Canvas>());

  // A zone under no canvas cannot wake, and so the scene does not load.
  try {
    // Caught by hand instead of with EXPECT_THROW, because the message has to be checked as well
    // as the type.
    game.scenes().LoadSceneNow(nlohmann::json{{"name", "Loose"}, {"objects", {loose}}}, "loose.json");
    ADD_FAILURE() << "the scene loaded";
  } catch (const engine::SceneLoadError& error) {
    EXPECT_NE(std::string(error.what()).find("Sequence contains no matching element"), std::string::npos)
        << error.what();
  }
}

// Covers both ways a frame can lack a usable size: an empty safe area on a good screen, and a good
// area on a screen of 0 by 0, where a fraction of the screen has no meaning.
TEST_F(SafeZone, AFrameWithoutAreaIsSkippedAndRedoneWhenTheScreenIsBack) {
  SetScreen(1000, 2000);
  provider.area = {0, 0, 1000, 1900};
  Load();
  game.StepFrames(1);

  struct Blank {
    const char* name;
    int32_t w, h;
    ScreenRect area;
  };
  const std::vector<Blank> blanks = {
      {"ZeroSafeArea", 1000, 2000, {0, 0, 0, 0}},
      {"ZeroScreen", 0, 0, {0, 0, 1000, 1800}},
  };
  for (const Blank& b : blanks) {
    SetScreen(b.w, b.h);
    provider.area = b.area;
    game.StepFrames(1);
    // The last layout stays, and the blank frame is not taken as applied.
    ExpectAnchors(Rect("Root/Fitted"), {{0, 0}, {1, 0.95f}}, b.name);
    ExpectAnchors(Rect("Root/Margins/Top"), {{0, 0.95f}, {1, 1}}, b.name);
    // The recorded area must stay at the last one laid out, since a blank recorded here would
    // count as already handled later.
    auto* script = game.runtime().scene().Find("Root/Fitted")->GetComponent<Common::Engine::SafeZoneScript>();
    EXPECT_EQ(script->LastSafeArea(), (ScreenRect{0, 0, 1000, 1900})) << b.name;
  }

  // Back to the full window with the area last applied before the blank: laid out again.
  SetScreen(1000, 2000);
  // The same area that came with the 0 by 0 screen. Had that frame been recorded, this one would
  // look unchanged and the top edge would stay at 0.95 instead of moving to 1800 / 2000 = 0.9.
  provider.area = {0, 0, 1000, 1800};
  game.StepFrames(1);
  ExpectAnchors(Rect("Root/Fitted"), {{0, 0}, {1, 0.9f}}, "back");
  ExpectAnchors(Rect("Root/Margins/Top"), {{0, 0.9f}, {1, 1}}, "back");
}

// No provider is bound here, so the numbers can come only from the engine's screen.
TEST_F(SafeZone, TheNoInjectionVersionReadsTheEnginesSafeArea) {
  SetScreen(1000, 2000);
  // The inset of 100 lands at the top: 2000 - 100 = 1900, and 1900 / 2000 = 0.95, the same layout
  // as the injected NotchAtTop case.
  game.runtime().application().screen().SetSimulatedInsets(0, 100, 0, 0);
  Load(/*noInjection=*/true);
  game.StepFrames(1);
  ExpectAnchors(Rect("Root/Fitted"), {{0, 0}, {1, 0.95f}}, "fitted");
  ExpectAnchors(Rect("Root/Margins/Top"), {{0, 0.95f}, {1, 1}}, "top");
}

TEST_F(SafeZone, AnUnknownFieldIsRejected) {
  nlohmann::json object = {
      {"name", "Bad"},
      {"components",
       {{{"type", "RectTransform"}}, {{"type", "Common.SafeZoneScript"}, {"fields", {{"rectMsk", ""}}}}}}};
  EXPECT_ANY_THROW(game.scenes().LoadSceneNow(nlohmann::json{{"name", "Bad"}, {"objects", {object}}}, "bad.json"));
}

}  // namespace
