/*
 * Builds a runtime whose scene manager uses the harness's own registries, then lets a test load
 * scenes, push input and step frames by hand. Every RunInstallers overload ends in the same
 * synthetic scene with an empty object list. The input calls only push events to the scripted
 * source, so a frame must be stepped before their effect can be checked.
 */
#include "support/GameHarness.hpp"

#include "support/LambdaInstaller.hpp"

#include "platform/di/Installer.hpp"
#include "platform/engine/input/ScriptedInputSource.hpp"
#include "platform/engine/render/Renderer.hpp"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>

namespace testing_support {
namespace {

nlohmann::json EmptyScene(const std::vector<std::string>& installers) {
  return {{"name", "Harness"}, {"installers", installers}, {"objects", nlohmann::json::array()}};
}

}  // namespace

std::filesystem::path GameHarness::DefaultAssetsFolder() {
  const char* fromEnvironment = std::getenv("VELMORA_ASSETS");
  // A variable that is set but empty counts as unset and falls through to the compiled-in path.
  if (fromEnvironment && *fromEnvironment) return fromEnvironment;
  return VELMORA_SOURCE_ASSETS;
}

GameHarness::GameHarness(GameHarnessOptions options)
    : runtime_(std::make_unique<engine::Runtime>(engine::RuntimeOptions{options.frameDeltaSeconds})) {
  engine::SceneManagerOptions sceneOptions;
  sceneOptions.assetsFolder = options.assetsFolder.empty() ? DefaultAssetsFolder() : options.assetsFolder;
  // Both registries are passed by address, so a test can still fill them after construction, as
  // long as it does so before loading.
  sceneOptions.components = &components_;
  sceneOptions.installers = &installers_;
  sceneOptions.projectContainer = options.projectContainer;
  // The runtime owns the manager; scenes_ only borrows it and dangles once runtime_ is reset.
  scenes_ = &runtime_->SetSceneManager(std::make_unique<engine::SceneManager>(*runtime_, sceneOptions));
}

// The runtime goes first: it unloads the scene while the registries and the log still exist.
GameHarness::~GameHarness() {
  // Left to member order, snapshots_ would be destroyed before the runtime, as it is declared
  // later.
  runtime_.reset();
  snapshots_.reset();
}

void GameHarness::LoadScene(int32_t buildIndex) { scenes_->LoadSceneNow(buildIndex); }

void GameHarness::LoadScene(std::string_view name) { scenes_->LoadSceneNow(name); }

void GameHarness::RunInstallers(const std::vector<std::string>& registeredNames) {
  scenes_->LoadSceneNow(EmptyScene(registeredNames), "harness scene");
}

void GameHarness::RunInstallers(std::vector<std::unique_ptr<di::Installer>> installers) {
  scenes_->LoadSceneNow(EmptyScene({}), "harness scene", std::move(installers));
}

void GameHarness::RunInstallers(std::vector<Install> installers) {
  std::vector<std::unique_ptr<di::Installer>> made;
  made.reserve(installers.size());
  for (auto& install : installers) made.push_back(std::make_unique<LambdaInstaller>(std::move(install)));
  // The moved vector of pointers selects the overload above, so this does not call itself.
  RunInstallers(std::move(made));
}

void GameHarness::StepFrames(int64_t frames) { runtime_->RunFrames(frames); }

bool GameHarness::StepUntil(const std::function<bool()>& done, int64_t maxFrames) {
  for (int64_t frame = 0; frame < maxFrames; ++frame) {
    if (done()) return true;
    runtime_->Step();
  }
  // Counts the last frame stepped: with maxFrames 2, `done` is checked up to three times, and with
  // 0 it is checked once without stepping.
  return done();
}

int64_t GameHarness::AdvanceRealTime(double seconds) {
  // A hair of slack, so that summed frame deltas that land a rounding error short still count.
  const double until = runtime_->time().RealTime() + seconds - 1e-9;
  int64_t frames = 0;
  // At 1/60 s a frame, 0.5 seconds takes 30 steps; without the slack, a sum just under 0.5 would
  // cost a 31st. Zero or negative seconds step nothing.
  while (runtime_->time().RealTime() < until) {
    runtime_->Step();
    ++frames;
  }
  return frames;
}

void GameHarness::SetFocus(bool focused) { runtime_->scriptedInput().Push(engine::InputEvent::Focus(focused)); }
void GameHarness::SetPaused(bool paused) { runtime_->scriptedInput().Push(engine::InputEvent::Pause(paused)); }
void GameHarness::KeyDown(const std::string& key) { runtime_->scriptedInput().KeyDown(key); }
void GameHarness::KeyUp(const std::string& key) { runtime_->scriptedInput().KeyUp(key); }
void GameHarness::KeyPress(const std::string& key) { runtime_->scriptedInput().KeyPress(key); }
void GameHarness::PointerDown(glm::vec2 at) { runtime_->scriptedInput().PointerDown(at); }
void GameHarness::PointerUp(glm::vec2 at) { runtime_->scriptedInput().PointerUp(at); }
void GameHarness::Tap(glm::vec2 at) { runtime_->scriptedInput().Tap(at); }

void GameHarness::Snapshot(const std::filesystem::path& path) {
  const engine::Screen& screen = runtime_->application().screen();
  if (screen.Width() <= 0 || screen.Height() <= 0)
    throw engine::RenderError("no snapshot of a screen without area (" + std::to_string(screen.Width()) + "x" +
                              std::to_string(screen.Height()) + ")");
  // One surface is kept while the screen keeps its size, so its cached texts and sprites are reused.
  if (!snapshots_ || snapshots_->Width() != screen.Width() || snapshots_->Height() != screen.Height())
    snapshots_ = engine::Renderer::CreateSoftware(screen.Width(), screen.Height());
  // Draws the state as it stands: no frame is stepped here, so input pushed since the last step
  // does not show yet.
  snapshots_->Render(*runtime_);
  snapshots_->SnapshotPNG(path);
}

}  // namespace testing_support
