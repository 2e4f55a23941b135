// Malformed scene files: each is reported with its file and JSON location, and leaves no
// half-built scene. A file that fails its checks leaves the current scene as it was; one that
// fails while building leaves no scene at all.

#include "SceneTestSupport.hpp"

#include <gtest/gtest.h>

namespace engine::scene_test {
namespace {

// Runs a table of broken scene texts through one test body. Each row is listed as the second scene
// beside a good one; the good one is loaded first, then the load of the bad one must throw a
// SceneLoadError whose text holds the row's location and fault, with the location in the error log
// too. The row's last flag picks which of two end states the test then demands: the good scene
// untouched, or a runtime with no scene and no objects.
struct BadScene {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  const char* text;        // scenes/bad.json
  const char* where;       // expected in the message: file and location
  const char* what;        // expected in the message: the fault
  bool keepsCurrentScene;  // found by the checks, before anything was built
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages
// instead of the struct's raw bytes.
void PrintTo(const BadScene& c, std::ostream* out) { *out << c.name; }

// Locations count from zero: /objects/1/components/0/type is the type of the second object's first
// component. A fault met through a prefab may be located at the placement, with the prefab's own
// location in the fault text, or directly in the prefab's file, as the ghost row expects. The
// NotJson text is 28 characters long, so its error sits at column 29, just past the end. The two
// rows marked false share one journal expectation, so both need the Services installer and a first
// object labelled "fine" ahead of the one that fails.
const BadScene kBadScenes[] = {
    {"UnknownComponentType",
     R"({"name": "Bad", "objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Cheddar"}]}]})",
     "scenes/bad.json: /objects/1/components/0/type", "unknown component type 'Cheddar'", true},
    {"UnknownInstaller", R"({"name": "Bad", "installers": ["Services", "Nope"]})", "scenes/bad.json: /installers/1",
     "unknown installer 'Nope'", true},
    {"ObjectsNotAnArray", R"({"name": "Bad", "objects": {"name": "A"}})", "scenes/bad.json: /objects",
     "expected an array, found object", true},
    {"ActiveNotABoolean", R"({"name": "Bad", "objects": [{"name": "A", "active": "yes"}]})",
     "scenes/bad.json: /objects/0/active", "expected true or false, found string", true},
    {"PositionOfTwoNumbers", R"({"name": "Bad", "objects": [{"name": "A", "transform": {"position": [1, 2]}}]})",
     "scenes/bad.json: /objects/0/transform/position", "expected an array of 3 numbers, found 2", true},
    {"RotationWithAString", R"({"name": "Bad", "objects": [{"name": "A", "transform": {"rotation": [0, "90", 0]}}]})",
     "scenes/bad.json: /objects/0/transform/rotation/1", "expected a number, found string", true},
    {"ScaleBeyondAFloat", R"({"name": "Bad", "objects": [{"name": "A", "transform": {"scale": [1, 1e300, 1]}}]})",
     "scenes/bad.json: /objects/0/transform/scale/1", "does not fit a float", true},
    {"LayerOutOfRange", R"({"name": "Bad", "objects": [{"name": "A", "layer": 40}]})",
     "scenes/bad.json: /objects/0/layer", "expected a whole number from 0 to 31", true},
    {"UnknownLayerName",
     R"({"name": "Bad", "layers": ["Default", "Ball"], "objects": [{"name": "A", "layer": "Ball"},
          {"name": "B", "layer": "Bal"}]})",
     "scenes/bad.json: /objects/1/layer", "unknown layer 'Bal' (the scene's layers: Default, Ball)", true},
    {"LayerNameInASceneWithoutLayers", R"({"name": "Bad", "objects": [{"name": "A", "children": [
          {"name": "B", "layer": "Ball"}]}]})",
     "scenes/bad.json: /objects/0/children/0/layer", "unknown layer 'Ball' (the scene names no layers)", true},
    {"UnknownLayerInAPlacedPrefab",
     R"({"name": "Bad", "layers": ["Default", "Ball"], "objects": [{"prefab": "ghost"}]})",
     "prefabs/ghost.json: /layer", "unknown layer 'Ghost'", true},
    {"UnknownLayerInACollisionPair",
     R"({"name": "Bad", "layers": ["Default", "Ball"], "layerCollisions": [{"a": "Ball", "b": "Captured", "collide": false}]})",
     "scenes/bad.json: /layerCollisions/0/b", "unknown layer 'Captured'", true},
    {"CollisionPairWithoutCollide", R"({"name": "Bad", "layers": ["Default", "Ball"], "layerCollisions": [
          {"a": "Ball", "b": 0}]})",
     "scenes/bad.json: /layerCollisions/0/collide", "missing", true},
    {"LayerNamedTwice", R"({"name": "Bad", "layers": ["Default", "Ball", "", "", "Ball"]})",
     "scenes/bad.json: /layers/4", "layer name 'Ball' is given twice", true},
    {"MisspeltMember", R"({"name": "Bad", "objects": [{"name": "A", "compnents": []}]})",
     "scenes/bad.json: /objects/0/compnents", "unknown member", true},
    {"FieldsNotAnObject",
     R"({"name": "Bad", "objects": [{"name": "A", "components": [{"type": "Probe", "fields": 3}]}]})",
     "scenes/bad.json: /objects/0/components/0/fields", "expected an object, found number", true},
    {"ChildWithoutName", R"({"name": "Bad", "objects": [{"name": "A", "children": [{"active": true}]}]})",
     "scenes/bad.json: /objects/0/children/0/name", "missing", true},
    {"MissingPrefab", R"({"name": "Bad", "objects": [{"name": "A"}, {"prefab": "nothing"}]})",
     "scenes/bad.json: /objects/1/prefab", "prefabs/nothing.json: cannot open", true},
    {"FaultInsideAPrefab", R"({"name": "Bad", "objects": [{"prefab": "broken"}]})",
     "scenes/bad.json: /objects/0/prefab", "prefabs/broken.json: /components/0/type: unknown component type", true},
    {"PrefabThatContainsItself", R"({"name": "Bad", "objects": [{"prefab": "loop"}]})",
     "scenes/bad.json: /objects/0/prefab", "the prefab contains itself", true},
    {"PrefabNameLeavingItsFolder", R"({"name": "Bad", "objects": [{"prefab": "../scenes/good"}]})",
     "scenes/bad.json: /objects/0/prefab", "must not leave its folder", true},
    {"SceneWithoutName", R"({"objects": []})", "scenes/bad.json: /name", "missing", true},
    {"NotJson", R"({"name": "Bad", "objects": [)", "scenes/bad.json: line 1, column 29", "not valid JSON", true},
    {"FieldValueTheComponentRejects",
     R"({"name": "Bad", "installers": ["Services"], "objects": [
          {"name": "A", "components": [{"type": "Probe", "fields": {"label": "fine"}}]},
          {"name": "B", "components": [{"type": "Probe", "fields": {"label": 12}}]}]})",
     "scenes/bad.json: /objects/1/components/0/fields", "Cannot read the fields of component 'Probe'", false},
    {"FieldValueTheReaderRefuses",
     R"({"name": "Bad", "installers": ["Services"], "objects": [
          {"name": "A", "components": [{"type": "Probe", "fields": {"label": "fine"}}]},
          {"name": "B", "components": [{"type": "Counter", "fields": {"hits": "many"}}]}]})",
     "scenes/bad.json: /objects/1/components/0/fields/hits",
     "component 'Counter' on 'B': expected a whole number, found string", false},
};

// SceneFixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base. Every row gets a fresh runtime and folder.
class SceneFileErrors : public SceneFixture, public ::testing::WithParamInterface<BadScene> {};

TEST_P(SceneFileErrors, NameFileAndLocationAndLeaveNoHalfBuiltScene) {
  const BadScene& c = GetParam();
  // The order here fixes the build indices used below: good.json is 0 and bad.json is 1.
  WriteScenes({{"good.json", R"({"name": "Good", "installers": ["Services"],
                                "objects": [{"name": "G", "components": [{"type": "Probe", "fields": {"label": "g"}}]}]})"},
               {"bad.json", c.text}});
  // The prefabs are written for every row, but matter only to the rows that place them. This one
  // names a component type that is not registered, ghost names a layer that the placing scene
  // lacks, and loop has itself as a child.
  Write("prefabs/broken.json", R"({"name": "Broken", "components": [{"type": "Gouda"}]})");
  Write("prefabs/ghost.json", R"({"name": "Ghost", "layer": "Ghost"})");
  Write("prefabs/loop.json", R"({"name": "Loop", "children": [{"prefab": "loop"}]})");
  // The good scene has to be live before the bad load, or there would be nothing to keep or tear
  // down. Clearing the journal afterwards drops the good scene's own start-up lines, so what
  // remains was caused by the bad load alone.
  scenes->LoadSceneNow(0);
  journal.clear();

  // Declared outside the try so that it can be checked afterwards. If the load wrongly succeeds it
  // stays empty, and the searches below fail as well.
  std::string message;
  try {
    // Only SceneLoadError is caught; an exception of another type escapes and fails the test.
    scenes->LoadSceneNow(1);
    ADD_FAILURE() << "the bad scene loaded";
  } catch (const SceneLoadError& error) {
    message = error.what();
  }
  EXPECT_NE(message.find(c.where), std::string::npos) << message;
  EXPECT_NE(message.find(c.what), std::string::npos) << message;
  EXPECT_TRUE(log.Contains(logging::Level::Error, c.where));

  // An empty journal also shows that the bad scene's installers never ran, since the Services
  // installer writes a line when it does. In the other branch the list ends at "fine.Fields": the
  // second object's fields throw before injection begins, so no new Service is constructed.
  if (c.keepsCurrentScene) {
    EXPECT_EQ(journal, std::vector<std::string>{}) << "nothing of the bad scene was made, nothing of the good undone";
    EXPECT_EQ(scenes->CurrentSceneName(), "Good");
    // The good scene is one root, G, carrying one Probe, hence the two counts of 1 below.
    ASSERT_NE(runtime->Find("G"), nullptr);
    EXPECT_EQ(runtime->scene().RootCount(), 1u);
    EXPECT_EQ(runtime->ComponentCount(), 1u);
  } else {
    // The good scene went first, then what the bad one built was torn down without callbacks.
    EXPECT_EQ(journal, (std::vector<std::string>{"Service.Dispose", "g.OnDisable", "g.OnDestroy", "Service.destroy",
                                                 "Services.InstallBindings", "fine.Fields"}));
    // With the good scene already gone there is nothing to fall back to, so the runtime must be
    // empty, not holding the first object of the bad scene.
    EXPECT_FALSE(scenes->HasScene());
    EXPECT_EQ(runtime->scene().RootCount(), 0u);
    EXPECT_EQ(runtime->ComponentCount(), 0u);
  }
}

// Names each case by its row instead of its index, so a failing row can be picked out and run by
// name.
INSTANTIATE_TEST_SUITE_P(Scenes, SceneFileErrors, ::testing::ValuesIn(kBadScenes),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace engine::scene_test
