// Loading a scene file: the order of the loader's steps, what the container binds and injects,
// and the one error that reports every injection failure of a scene.

#include "SceneTestSupport.hpp"

#include "platform/engine/EngineComponents.hpp"
#include "platform/engine/physics/PhysicsWorld.hpp"
#include "platform/engine/physics/Rigidbody.hpp"

#include <gmock/gmock.h>

#include <gtest/gtest.h>

namespace engine::scene_test {
namespace {

using Strings = std::vector<std::string>;

// Loads well-formed and failing scenes through the fixture's scene manager and compares the
// outcome with what the files say. Tests about order read the shared journal, which the test
// components and the Service write to as they are built, injected, woken and destroyed. The others
// look objects up by path in the runtime, or ask the scene's container and the physics world
// directly. Where a load must fail, the test checks both the error's text and that the runtime
// ends up without a scene.
class SceneLoad : public SceneFixture {};

// The journal is compared whole, so an extra, missing or swapped call fails the test. Each object
// is woken and enabled before its child is: "a.OnEnable" comes ahead of "b.Awake(service)".
TEST_F(SceneLoad, RunsInstallersBindsInjectsActivatesInitializesThenStarts) {
  WriteScenes({{"order.json", R"({
    "name": "Order",
    "installers": ["Services"],
    "objects": [
      {"name": "A", "components": [{"type": "Probe", "fields": {"label": "a"}}],
       "children": [{"name": "B", "components": [{"type": "Probe", "fields": {"label": "b"}}]}]},
      {"name": "Off", "active": false, "components": [{"type": "Probe", "fields": {"label": "off"}}]}
    ]})"}});
  // The listener writes into the same journal, which places the loaded event relative to the
  // lifecycle calls: after Service.Initialize and before any Start.
  auto loaded = scenes->OnSceneLoaded().Subscribe([](const LoadedScene& scene) { Note("Loaded " + scene.name); });

  scenes->LoadSceneNow(0);
  // The mark splits the journal into what the load did and what the first frame did; without it, a
  // Start called during the load would look the same.
  Note("#");
  runtime->Step();
  loaded.Dispose();

  // Fields are read while building, injection comes after every object exists, Awake sees the
  // injected collaborator, Initialize comes after activation, Start in the next frame; an
  // inactive object is injected but not woken.
  EXPECT_EQ(journal, (Strings{"Services.InstallBindings", "a.Fields", "b.Fields", "off.Fields", "Service.construct",
                              "Service.Inject", "a.Inject", "b.Inject", "off.Inject", "a.Awake(service)", "a.OnEnable",
                              "b.Awake(service)", "b.OnEnable", "Service.Initialize", "Loaded Order", "#", "a.Start",
                              "b.Start"}));
  EXPECT_EQ(scenes->CurrentSceneName(), "Order");
  EXPECT_EQ(scenes->CurrentBuildIndex(), 0);
  EXPECT_EQ(runtime->scene().Name(), "Order");
}

// The child is inactive on purpose: it must still be found by path and have a correct world pose.
TEST_F(SceneLoad, AuthoredObjectPoseAndFlagsAreApplied) {
  WriteScenes({{"pose.json", R"({
    "name": "Pose",
    "objects": [{"name": "Root", "layer": 5,
                 "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
                 "children": [{"name": "Hidden", "active": false, "transform": {"position": [0, 0, 1]}}]}]})"}});
  scenes->LoadSceneNow("Pose");

  GameObject& root = *runtime->Find("Root");
  EXPECT_EQ(root.Layer(), 5);
  EXPECT_TRUE(root.ActiveSelf());
  GameObject& hidden = *runtime->Find("Root/Hidden");
  EXPECT_FALSE(hidden.ActiveSelf());
  // (0,0,1) under a parent turned +90 about y (forward becomes right) and scaled 2, at (1,2,3).
  const glm::vec3 world = hidden.transform().Position();
  // Scaling (0,0,1) by 2 gives (0,0,2), the turn makes that (2,0,0), and adding (1,2,3) gives
  // (3,2,3). With the rotation lost the result would be (1,2,5), and with the scale lost (2,2,3).
  EXPECT_NEAR(world.x, 3.0f, 1e-4f);
  EXPECT_NEAR(world.y, 2.0f, 1e-4f);
  EXPECT_NEAR(world.z, 3.0f, 1e-4f);
}

// Balls on layers that do not collide pass through each other in a real step, and a ball
// moved to such a layer at run time stops meeting the others at the next step.
TEST_F(SceneLoad, NamedLayersAndTheirCollisionPairsTakeEffectInTheWorldUntilTheSceneGoes) {
  // The fixture registers only the test components, so Rigidbody and CircleCollider must be added
  // before a file that names them is loaded.
  RegisterEngineComponents(components);
  Write("prefabs/ball.json", R"({"name": "Ball", "layer": "Ball", "components": [
      {"type": "Rigidbody"}, {"type": "CircleCollider", "fields": {"radius": 0.25}}]})");
  Write("prefabs/ghost.json", R"({"name": "Ghost", "layer": "Ghost"})");
  // A layer's number is its place in the list: Default 0, Ball 1, BallCaptured 2, an unnamed 3,
  // Wall 4. The second pair names one layer both ways, by number and by name, and so turns off
  // Wall against itself.
  WriteScenes({{"board.json", R"({"name": "Board",
      "layers": ["Default", "Ball", "BallCaptured", "", "Wall"],
      "layerCollisions": [{"a": "BallCaptured", "b": "Ball", "collide": false},
                          {"a": 4, "b": "Wall", "collide": false}],
      "objects": [
        {"prefab": "ball", "name": "A", "transform": {"position": [-1, 0, 0]}},
        {"prefab": "ball", "name": "B", "transform": {"position": [1, 0, 0]}},
        {"prefab": "ball", "name": "C", "layer": "BallCaptured", "transform": {"position": [-1, 0, 3]}},
        {"prefab": "ball", "name": "D", "transform": {"position": [1, 0, 3]}},
        {"name": "Numbered", "layer": 3}]})"},
               {"bare.json", R"({"name": "Bare"})"}});
  // Taken before the load and held to the end, so the same world is seen with Board's collision
  // pairs and again after Bare has replaced them.
  const std::shared_ptr<PhysicsWorld> world = PhysicsWorld::For(*runtime);
  scenes->LoadSceneNow("Board");

  EXPECT_EQ(scenes->NameToLayer("Ball"), 1);
  EXPECT_EQ(scenes->NameToLayer("BallCaptured"), 2);
  EXPECT_EQ(scenes->NameToLayer("Wall"), 4);
  EXPECT_EQ(scenes->NameToLayer("Nope"), -1);
  EXPECT_EQ(scenes->NameToLayer(""), -1) << "an unnamed layer is not found by the empty name";
  EXPECT_EQ(runtime->Find("A")->Layer(), 1);
  EXPECT_EQ(runtime->Find("C")->Layer(), 2) << "the placement's layer replaces the prefab's";
  // A number is accepted even for a layer the scene leaves unnamed.
  EXPECT_EQ(runtime->Find("Numbered")->Layer(), 3);
  // The file gives this pair as BallCaptured, Ball, that is 2 and 1; asking in the other order
  // shows that the setting is symmetric.
  EXPECT_FALSE(world->LayersCollide(1, 2));
  EXPECT_FALSE(world->LayersCollide(4, 4));
  EXPECT_TRUE(world->LayersCollide(1, 1));
  EXPECT_TRUE(world->LayersCollide(2, 2));

  // Both helpers look the object up anew on each call, so x gives the position at the time of
  // asking.
  auto body = [&](const char* name) { return runtime->Find(name)->GetComponent<Rigidbody>(); };
  auto x = [&](const char* name) { return runtime->Find(name)->transform().Position().x; };
  // A and B approach each other along z = 0, C and D along z = 3. Balls of radius 0.25 cannot
  // reach across that gap, so each pair is a separate experiment. A and B start 2 apart and touch
  // when their centres are 0.5 apart.
  body("A")->SetVelocity({2, 0, 0});
  body("B")->SetVelocity({-2, 0, 0});
  body("C")->SetVelocity({2, 0, 0});
  body("D")->SetVelocity({-2, 0, 0});
  // Steps the physics world directly, without running frames of the runtime.
  for (int i = 0; i < 50; ++i) world->Step();
  EXPECT_LT(x("A"), x("B")) << "two balls meet";
  EXPECT_GT(x("C"), x("D")) << "a captured ball passes through a ball";

  // The layer changes after the bodies exist, so this fails if the layer is read only when a body
  // is created. The velocities are set again because the first meeting has altered them.
  runtime->Find("A")->SetLayer(scenes->NameToLayer("BallCaptured"));
  body("A")->SetVelocity({2, 0, 0});
  body("B")->SetVelocity({-2, 0, 0});
  for (int i = 0; i < 50; ++i) world->Step();
  EXPECT_GT(x("A"), x("B")) << "a ball moved to the captured layer no longer meets balls";

  try {
    // A prefab built at run time is checked against the layers of the current scene, and the error
    // is located in the prefab's own file.
    scenes->Instantiate("ghost");
    ADD_FAILURE() << "a prefab naming a layer the scene does not have was built";
  } catch (const SceneLoadError& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr("prefabs/ghost.json: /layer: unknown layer 'Ghost'"));
  }

  // Bare names no layers and no pairs, so both pairs must collide again and the name Ball must be
  // unknown.
  scenes->LoadSceneNow("Bare");
  EXPECT_TRUE(world->LayersCollide(1, 2)) << "the matrix went with its scene";
  EXPECT_TRUE(world->LayersCollide(4, 4));
  EXPECT_EQ(scenes->NameToLayer("Ball"), -1);
}

// Menu asks for one binding of each kind: a component by identifier, an interface through
// contracts, and a game object by identifier.
TEST_F(SceneLoad, BindsByIdentifierAndContractsForAnotherComponentsInject) {
  WriteScenes({{"menu.json", R"({
    "name": "Menu",
    "objects": [
      {"name": "Board", "bind": "Game/Board"},
      {"name": "Canvas", "children": [
        {"name": "Play", "components": [{"type": "PlayButton", "bind": "SplashMenu/PlayButton"}]},
        {"name": "Score", "components": [{"type": "ScoreView", "contracts": true}]}]},
      {"name": "Menu", "components": [{"type": "Menu"}]}
    ]})"}});
  scenes->LoadSceneNow(0);

  Menu& menu = Get<Menu>("Menu");
  PlayButton& play = Get<PlayButton>("Canvas/Play");
  ScoreView& score = Get<ScoreView>("Canvas/Score");
  EXPECT_EQ(menu.playButton, &play);
  // IScoreView is a further base of ScoreView, so the cast yields the address of that base part,
  // which is what the container must have handed out.
  EXPECT_EQ(menu.scoreView, static_cast<IScoreView*>(&score));
  EXPECT_EQ(menu.board, runtime->Find("Board"));

  di::DiContainer& container = scenes->Container();
  EXPECT_EQ(&container.Resolve<PlayButton>("SplashMenu/PlayButton"), &play);
  // TryResolve returns null where nothing is bound.
  EXPECT_EQ(container.TryResolve<PlayButton>(), nullptr) << "bound only under its identifier";
  EXPECT_EQ(&container.Resolve<ScoreView>(), &score) << "contracts bind the class itself too";
  EXPECT_TRUE(score.initialized) << "a component bound with its contracts gets the container's hooks";
  EXPECT_EQ(container.TryResolve<Menu>(), nullptr) << "injected, not bound";
}

// A "bind" list binds one component under each of its identifiers: itself, and a member of a
// list that several components share.
TEST_F(SceneLoad, ABindListBindsTheComponentUnderEachIdentifier) {
  WriteScenes({{"menu.json", R"({
    "name": "Menu",
    "objects": [
      {"name": "Play", "components": [{"type": "PlayButton", "bind": ["SplashMenu/PlayButton", "Clicky"]}]},
      {"name": "Home", "components": [{"type": "PlayButton", "bind": ["Menu/HomeButton", "Clicky"]}]}
    ]})"}});
  scenes->LoadSceneNow(0);
  di::DiContainer& container = scenes->Container();
  PlayButton& play = Get<PlayButton>("Play");
  PlayButton& home = Get<PlayButton>("Home");
  EXPECT_EQ(&container.Resolve<PlayButton>("SplashMenu/PlayButton"), &play);
  EXPECT_EQ(&container.Resolve<PlayButton>("Menu/HomeButton"), &home);
  // The shared identifier gathers both buttons, in the order the file lists them.
  EXPECT_EQ(container.ResolveAll<PlayButton>("Clicky"), (std::vector<PlayButton*>{&play, &home}));

  // This rewrites the scene list with a single entry, so index 0 now means bad.json. The test
  // relies on the manager using the new list; with the old one, menu.json would load again and the
  // failure below would be reported.
  WriteScenes({{"bad.json", R"({"name": "Bad", "objects": [
      {"name": "Play", "components": [{"type": "PlayButton", "bind": []}]}]})"}});
  try {
    scenes->LoadSceneNow(0);
    ADD_FAILURE() << "an empty bind list was taken";
  } catch (const SceneLoadError& error) {
    EXPECT_NE(std::string(error.what()).find("non-empty list"), std::string::npos) << error.what();
  }
}

// Needy has three faults: two identifiers nobody binds, and IScoreView, which ScoreA and ScoreB
// both bind. Play is bound under another identifier, so the PlayButton type is known and only the
// identifiers are missing.
TEST_F(SceneLoad, OneErrorNamesEveryInjectionFailureAndNothingIsLeft) {
  WriteScenes({{"needy.json", R"({
    "name": "Needy",
    "installers": ["Services"],
    "objects": [
      {"name": "Probe", "components": [{"type": "Probe", "fields": {"label": "p"}}]},
      {"name": "Play", "components": [{"type": "PlayButton", "bind": "SplashMenu/PlayButton"}]},
      {"name": "ScoreA", "components": [{"type": "ScoreView", "contracts": true}]},
      {"name": "ScoreB", "components": [{"type": "ScoreView", "contracts": true}]},
      {"name": "Needy", "components": [{"type": "Needy"}]}
    ]})"}});

  std::string message;
  try {
    scenes->LoadSceneNow(0);
    ADD_FAILURE() << "the load succeeded";
  } catch (const SceneLoadError& error) {
    message = error.what();
  }
  // All parts are sought in one message, so a loader that stopped at the first failure would not
  // pass.
  for (const char* part : {"scenes/needy.json", "Missing/First", "Missing/Second", "ambiguous",
                           "engine::scene_test::IScoreView", "engine::scene_test::Needy"})
    EXPECT_NE(message.find(part), std::string::npos) << part << " not in:\n" << message;
  EXPECT_TRUE(log.Contains(logging::Level::Error, "Missing/Second"));

  // Nothing was woken or initialised; what the container made is gone, and so is the scene.
  EXPECT_EQ(journal, (Strings{"Services.InstallBindings", "p.Fields", "Service.construct", "Service.Inject", "p.Inject",
                              "Service.destroy"}));
  // Probe was injected but never woken, so it gets no OnDestroy; likewise the Service is destroyed
  // without Initialize or Dispose.
  EXPECT_FALSE(scenes->HasScene());
  EXPECT_EQ(runtime->scene().RootCount(), 0u);
  EXPECT_EQ(runtime->ComponentCount(), 0u);
  runtime->Step();  // the empty runtime runs on
}

// Wire looks up its target in Awake, so this failure comes after injection, when earlier objects
// are already awake.
TEST_F(SceneLoad, AComponentThatCannotWakeFailsTheLoadNamingItsFieldAndPath) {
  WriteScenes({{"wired.json", R"({
    "name": "Wired",
    "installers": ["Services"],
    "objects": [
      {"name": "Probe", "components": [{"type": "Probe", "fields": {"label": "p"}}]},
      {"name": "Board", "children": [{"name": "Hex0"}]},
      {"name": "Good", "components": [{"type": "Wire", "fields": {"target": "/Board/Hex0"}}]},
      {"name": "Bad", "components": [{"type": "Wire", "fields": {"target": "/Board/Hex9"}}]}
    ]})"}});

  std::string message;
  try {
    scenes->LoadSceneNow(0);
    ADD_FAILURE() << "the load succeeded";
  } catch (const SceneLoadError& error) {
    message = error.what();
  }
  // The error must give both the field's name and the path that leads nowhere.
  EXPECT_NE(message.find("target '/Board/Hex9'"), std::string::npos) << message;
  EXPECT_EQ(message.find("Hex0"), std::string::npos) << "only the failing field is named: " << message;
  // The container never initialised anything; the woken objects were taken down again.
  EXPECT_THAT(journal, ::testing::Not(::testing::Contains("Service.Initialize")));
  // Unlike after an injection failure, Probe had been woken here, so it must get its OnDestroy.
  EXPECT_THAT(journal, ::testing::Contains("p.OnDestroy"));
  EXPECT_FALSE(scenes->HasScene());
  EXPECT_EQ(runtime->scene().RootCount(), 0u);
}

}  // namespace
}  // namespace engine::scene_test
