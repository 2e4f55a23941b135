// Switching scenes from game code: the request waits for the frame's safe point, the old scene
// goes in teardown order, the new one is live for the next frame; a bad request changes nothing.

#include "SceneTestSupport.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace engine::scene_test {
namespace {

using Strings = std::vector<std::string>;

// Runs the test's action in its Update.
class Switcher : public Component {
 public:
  static inline std::function<void(Switcher&)> onUpdate;

 protected:
  void Update() override {
    if (onUpdate) onUpdate(*this);
  }
};

class SceneSwitch : public SceneFixture {
 protected:
  SceneSwitch() {
    components.Register<Switcher>("Switcher");
    WriteScenes({{"first.json", R"({"name": "First", "installers": ["Services"], "objects": [
                    {"name": "P", "components": [{"type": "Probe", "fields": {"label": "p1"}}]},
                    {"name": "Doomed", "components": [{"type": "Probe", "fields": {"label": "doomed"}}]},
                    {"name": "S", "components": [{"type": "Switcher"}]}]})"},
                 {"second.json", R"({"name": "Second", "objects": [
                    {"name": "P", "components": [{"type": "Probe", "fields": {"label": "p2"}}]}]})"}});
  }
  ~SceneSwitch() override { Switcher::onUpdate = nullptr; }

  void Step() {
    Note("#");
    runtime->Step();
  }
};

TEST_F(SceneSwitch, RequestFromGameCodeLoadsAtTheEndOfTheFrame) {
  scenes->LoadSceneNow(0);
  auto loaded = scenes->OnSceneLoaded().Subscribe([this](const LoadedScene& scene) {
    Note(fmt::format("Loaded {} ({}) in frame {}", scene.name, scene.buildIndex, runtime->time().FrameCount()));
  });
  Step();
  bool requested = false;
  Switcher::onUpdate = [&](Switcher& self) {
    if (requested) return;
    requested = true;
    Runtime& rt = self.runtime();
    SceneManager& manager = rt.sceneManager();
    try {
      manager.LoadSceneNow(1);
      Note("LoadSceneNow ran inside a frame");
    } catch (const std::logic_error&) {
      Note("LoadSceneNow refused inside a frame");
    }
    manager.LoadScene(1);
    Note(fmt::format("requested; current {}, pending {}", manager.CurrentSceneName(), manager.LoadPending()));
    rt.WaitForEndOfFrame([] { Note("end-of-frame action"); });
    rt.Destroy(*rt.Find("Doomed"));
  };
  journal.clear();
  Step();
  Step();
  loaded.Dispose();

  EXPECT_EQ(journal, (Strings{"#", "LoadSceneNow refused inside a frame", "requested; current First, pending true",
                              "end-of-frame action", "doomed.OnDisable", "doomed.OnDestroy",
                              // the old scene: Dispose hooks, then its objects, then what the container made
                              "Service.Dispose", "p1.OnDisable", "p1.OnDestroy", "Service.destroy",
                              // the new one, within the same frame, started in the next
                              "p2.Fields", "p2.Inject", "p2.Awake", "p2.OnEnable", "Loaded Second (1) in frame 2", "#",
                              "p2.Start"}));
  EXPECT_EQ(scenes->CurrentBuildIndex(), 1);
  EXPECT_EQ(runtime->Find("S"), nullptr);
}

// A load carried out at the safe point has nobody to throw to: its failure is kept for the
// program, until a later load there succeeds.
TEST_F(SceneSwitch, ALoadThatFailsAtTheSafePointIsKeptWithItsReason) {
  WriteScenes({{"first.json", R"({"name": "First", "objects": []})"},
               {"broken.json", R"({"name": "Broken", "objects": [{"name": "X", "components": [{"type": "Nope"}]}]})"}});
  scenes->LoadSceneNow(0);
  Step();
  EXPECT_FALSE(scenes->FailedLoad().has_value());
  scenes->LoadScene(1);
  Step();
  ASSERT_TRUE(scenes->FailedLoad().has_value());
  EXPECT_NE(scenes->FailedLoad()->find("scenes/broken.json"), std::string::npos) << *scenes->FailedLoad();
  EXPECT_NE(scenes->FailedLoad()->find("Nope"), std::string::npos) << *scenes->FailedLoad();
  scenes->LoadScene(0);
  Step();
  EXPECT_FALSE(scenes->FailedLoad().has_value());
  EXPECT_EQ(scenes->CurrentSceneName(), "First");
}

TEST_F(SceneSwitch, AnUnknownSceneIsAnErrorAndTheCurrentSceneStays) {
  scenes->LoadSceneNow(0);
  Step();
  const std::vector<std::pair<const char*, std::function<void()>>> requests = {
      {"scene index 2 is out of range", [&] { scenes->LoadScene(2); }},
      {"scene index -1 is out of range", [&] { scenes->LoadScene(-1); }},
      {"scene index 7 is out of range", [&] { scenes->LoadSceneNow(7); }},
      {"no scene named 'Third'", [&] { scenes->LoadScene("Third"); }},
  };
  for (const auto& [expected, request] : requests) {
    log.Clear();
    journal.clear();
    EXPECT_THROW(
        {
          try {
            request();
          } catch (const SceneLoadError& error) {
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
            throw;
          }
        },
        SceneLoadError);
    EXPECT_TRUE(log.Contains(logging::Level::Error, expected));
    EXPECT_FALSE(scenes->LoadPending());
    Step();
    EXPECT_EQ(journal, Strings{"#"}) << expected;
    EXPECT_EQ(scenes->CurrentSceneName(), "First");
    EXPECT_NE(runtime->Find("P"), nullptr);
  }
}

}  // namespace
}  // namespace engine::scene_test
