// Loading a scene file: the order of the loader's steps, what the container binds and injects,
// and the one error that reports every injection failure of a scene.

#include "SceneTestSupport.hpp"

#include <gtest/gtest.h>

namespace engine::scene_test {
namespace {

using Strings = std::vector<std::string>;

class SceneLoad : public SceneFixture {};

TEST_F(SceneLoad, RunsInstallersBindsInjectsActivatesInitializesThenStarts) {
  WriteScenes({{"order.json", R"({
    "name": "Order",
    "installers": ["Services"],
    "objects": [
      {"name": "A", "components": [{"type": "Probe", "fields": {"label": "a"}}],
       "children": [{"name": "B", "components": [{"type": "Probe", "fields": {"label": "b"}}]}]},
      {"name": "Off", "active": false, "components": [{"type": "Probe", "fields": {"label": "off"}}]}
    ]})"}});
  auto loaded = scenes->OnSceneLoaded().Subscribe([](const LoadedScene& scene) { Note("Loaded " + scene.name); });

  scenes->LoadSceneNow(0);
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
  EXPECT_NEAR(world.x, 3.0f, 1e-4f);
  EXPECT_NEAR(world.y, 2.0f, 1e-4f);
  EXPECT_NEAR(world.z, 3.0f, 1e-4f);
}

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
  EXPECT_EQ(menu.scoreView, static_cast<IScoreView*>(&score));
  EXPECT_EQ(menu.board, runtime->Find("Board"));

  di::DiContainer& container = scenes->Container();
  EXPECT_EQ(&container.Resolve<PlayButton>("SplashMenu/PlayButton"), &play);
  EXPECT_EQ(container.TryResolve<PlayButton>(), nullptr) << "bound only under its identifier";
  EXPECT_EQ(&container.Resolve<ScoreView>(), &score) << "contracts bind the class itself too";
  EXPECT_TRUE(score.initialized) << "a component bound with its contracts gets the container's hooks";
  EXPECT_EQ(container.TryResolve<Menu>(), nullptr) << "injected, not bound";
}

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
  for (const char* part : {"scenes/needy.json", "Missing/First", "Missing/Second", "ambiguous",
                           "engine::scene_test::IScoreView", "engine::scene_test::Needy"})
    EXPECT_NE(message.find(part), std::string::npos) << part << " not in:\n" << message;
  EXPECT_TRUE(log.Contains(logging::Level::Error, "Missing/Second"));

  // Nothing was woken or initialised; what the container made is gone, and so is the scene.
  EXPECT_EQ(journal, (Strings{"Services.InstallBindings", "p.Fields", "Service.construct", "Service.Inject", "p.Inject",
                              "Service.destroy"}));
  EXPECT_FALSE(scenes->HasScene());
  EXPECT_EQ(runtime->scene().RootCount(), 0u);
  EXPECT_EQ(runtime->ComponentCount(), 0u);
  runtime->Step();  // the empty runtime runs on
}

}  // namespace
}  // namespace engine::scene_test
