// The boot component asks for the main scene at the end of the frame after the one it started
// in, never earlier, and not at all once it is destroyed.

#include "core/exceptions/Exceptions.hpp"
#include "platform/engine/GameObject.hpp"
#include "screen_flow/ScreenFlowComponents.hpp"
#include "screen_flow/loading/FakeLoadingAutoLoadNextSceneScript.hpp"
#include "support/GameHarness.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace Loading {
namespace {

// At namespace scope because the scene loader creates Watcher from its registered type name, and
// the test never hands it anything. The fixture's constructor clears it, so notes do not leak from
// one case into the next.
std::vector<std::string> notes;

// Notes a scene request that is already pending while the frame's components still run.
class Watcher final : public engine::Component {
 protected:
  void LateUpdate() override {
    if (runtime().sceneManager().LoadPending())
      notes.push_back(fmt::format("pending in LateUpdate of frame {}", runtime().time().FrameCount()));
  }
};

// FrameItStarts destroys the loader from work posted into the frame in which it starts;
// BeforeTheFrameAfter destroys it between that frame and the next.
enum class DestroyAt : int32_t { Never, FrameItStarts, BeforeTheFrameAfter };

struct BootCase {
  const char* name;
  int64_t activateAfterFrame;  // the loader's object is activated between frames, so it starts in the next
  DestroyAt destroy;
  // Empty when the main scene must not load at all.
  std::optional<int64_t> loadedInFrame;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const BootCase& c, std::ostream* out) { *out << c.name; }

class BootLoader : public ::testing::TestWithParam<BootCase> {
 protected:
  BootLoader() {
    notes.clear();
    std::string name =
        fmt::format("velmora-boot-{}-{}", ::testing::UnitTest::GetInstance()->current_test_info()->name(), getpid());
    // The name of a parameterized test contains a slash, as in "<test>/StartedLater", which would
    // otherwise nest directories. The process id keeps test processes running at the same time out
    // of each other's folder.
    for (char& c : name) c = c == '/' ? '_' : c;
    folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(folder / "scenes");
    // Each temporary stream closes at the end of its statement, so the files are complete before
    // the harness is created on the folder. The order in the list gives the build indices: boot is
    // 0, main is 1.
    std::ofstream(folder / "scenes/scenes.json") << R"({"scenes": ["boot.json", "main.json"]})";
    std::ofstream(folder / "scenes/boot.json") << R"({"name": "Boot", "objects": [
        {"name": "Loader", "active": false, "components": [{"type": "Loading.FakeLoadingAutoLoadNextSceneScript"}]},
        {"name": "Watch", "components": [{"type": "Watcher"}]}]})";
    std::ofstream(folder / "scenes/main.json") << R"({"name": "Main", "objects": [{"name": "Board"}]})";
    harness.emplace(testing_support::GameHarnessOptions{.assetsFolder = folder});
    ScreenFlow::RegisterComponents(harness->components());
    harness->components().Register<Watcher>("Watcher");
  }
  ~BootLoader() override {
    // The harness uses the folder as its assets, so it has to go before the folder is deleted.
    harness.reset();
    std::filesystem::remove_all(folder);
  }

  std::filesystem::path folder;
  std::optional<testing_support::GameHarness> harness;
};

TEST_P(BootLoader, RequestsTheMainSceneAtTheEndOfTheFrameAfterItStarted) {
  const BootCase& c = GetParam();
  testing_support::GameHarness& game = *harness;
  engine::Runtime& runtime = game.runtime();
  game.LoadScene(0);
  std::optional<int64_t> loadedIn;
  // Subscribed after the boot scene has loaded, so that load is not counted. Any later load other
  // than index 1 is recorded as -1, which matches no expected frame.
  auto loaded = game.scenes().OnSceneLoaded().Subscribe(
      [&](const engine::LoadedScene& scene) { loadedIn = scene.buildIndex == 1 ? runtime.time().FrameCount() : -1; });

  // For StartedLater three frames pass, the loader starts in frame 4 and the main scene loads in
  // frame 5. With 0 it starts in frame 1 and the load falls in frame 2.
  game.StepFrames(c.activateAfterFrame);
  engine::GameObject& loader = *runtime.Find("Loader");
  loader.SetActive(true);
  if (c.destroy == DestroyAt::FrameItStarts) runtime.Post([&] { runtime.Destroy(loader); });
  game.StepFrames(1);  // Start runs in this frame
  if (c.destroy == DestroyAt::BeforeTheFrameAfter) runtime.Destroy(loader);
  // More frames than the load needs, so a request that comes late, or after a destroy, still shows
  // up in loadedIn.
  game.StepFrames(4);
  loaded.Dispose();

  EXPECT_EQ(loadedIn, c.loadedInFrame);
  EXPECT_EQ(notes, std::vector<std::string>{}) << "the request comes at the end of the frame, after LateUpdate";
  EXPECT_EQ(game.scenes().CurrentSceneName(), c.loadedInFrame ? "Main" : "Boot");
}

const BootCase kBootCases[] = {
    {"StartedInTheFirstFrame", 0, DestroyAt::Never, 2},
    {"StartedLater", 3, DestroyAt::Never, 5},
    {"DestroyedInTheFrameItStarted", 3, DestroyAt::FrameItStarts, std::nullopt},
    {"DestroyedBeforeTheFrameAfter", 3, DestroyAt::BeforeTheFrameAfter, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Boot, BootLoader, ::testing::ValuesIn(kBootCases),
                         [](const ::testing::TestParamInfo<BootCase>& param) { return param.param.name; });

// A plain TEST_F on the same fixture: it runs once, outside the case table, and must not call
// GetParam.
TEST_F(BootLoader, TheRoutineCannotBeReset) {
  harness->LoadScene(0);
  harness->runtime().Find("Loader")->SetActive(true);
  // One frame starts the loader and leaves its routine waiting for the next, so Reset meets a
  // routine that is still running.
  harness->StepFrames(1);
  LoadNextSceneRoutine* routine =
      harness->runtime().Find("Loader")->GetComponent<FakeLoadingAutoLoadNextSceneScript>()->Routine();
  ASSERT_NE(routine, nullptr);
  EXPECT_TRUE(routine->Running());
  try {
    routine->Reset();
    ADD_FAILURE() << "Reset did not throw";
  } catch (const Common::NotSupportedException& error) {
    EXPECT_STREQ(error.what(), "Not supported: the routine cannot be reset");
  }
  harness->StepFrames(1);
  EXPECT_EQ(harness->scenes().CurrentSceneName(), "Main") << "a refused reset leaves the routine running";
}

}  // namespace
}  // namespace Loading
