#pragma once
// GameHarness: the game's runtime in a test, headless and deterministic.
//
//   GameHarness game;                                   // 1/60 s frames, the real assets
//   ScreenFlow::RegisterComponents(game.components());  // before loading
//   game.LoadScene(0);
//   ASSERT_TRUE(game.StepUntil([&] { return game.scenes().CurrentBuildIndex() == 1; }, 10));
//   game.Tap({270, 480});
//   game.StepFrames(1);
//   auto& score = game.Resolve<IScoreStream>();
//
// Scenes come from the assets folder: the one given, else $VELMORA_ASSETS (CTest sets it for
// every test), else the source tree's. RunInstallers loads an otherwise empty scene that only
// runs the given installers. Input is pushed into the runtime's scripted input source and is
// delivered by the next frame. Every log line written while the harness lives is kept in log().
// Snapshot draws the current frame headless, at the application's screen size, into a PNG.

#include "platform/di/DiContainer.hpp"
#include "platform/di/InstallerRegistry.hpp"
#include "platform/engine/ComponentRegistry.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/scene/SceneManager.hpp"
#include "support/RecordingLogSink.hpp"

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Renderer;
}

namespace testing_support {

struct GameHarnessOptions {
  double frameDeltaSeconds = 1.0 / 60.0;
  std::filesystem::path assetsFolder;           // empty: DefaultAssetsFolder()
  di::DiContainer* projectContainer = nullptr;  // parent of the scene containers
};

class GameHarness {
 public:
  using Install = std::function<void(di::DiContainer&)>;

  explicit GameHarness(GameHarnessOptions options = {});
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  // $VELMORA_ASSETS when set, else the source tree's assets folder.
  static std::filesystem::path DefaultAssetsFolder();

  // What scenes can name; fill them before loading.
  engine::ComponentRegistry& components() { return components_; }
  di::InstallerRegistry& installers() { return installers_; }

  // Loads at once (between frames); engine::SceneLoadError passes to the test.
  void LoadScene(int32_t buildIndex);
  void LoadScene(std::string_view name);
  // An otherwise empty scene whose container runs these installers, in order.
  void RunInstallers(const std::vector<std::string>& registeredNames);
  void RunInstallers(std::vector<std::unique_ptr<di::Installer>> installers);
  void RunInstallers(std::vector<Install> installers);

  void StepFrames(int64_t frames = 1);
  // Steps frames until `done` holds (checked before each frame); false when it still does not
  // after `maxFrames` frames.
  bool StepUntil(const std::function<bool()>& done, int64_t maxFrames);
  // Steps frames until at least `seconds` of real time have passed; returns the frames stepped.
  int64_t AdvanceRealTime(double seconds);

  void SetFocus(bool focused);
  void SetPaused(bool paused);
  void KeyDown(const std::string& key);
  void KeyUp(const std::string& key);
  void KeyPress(const std::string& key);
  void PointerDown(glm::vec2 at);
  void PointerUp(glm::vec2 at);
  void Tap(glm::vec2 at);

  // Draws the current frame on a software surface of the screen's size and writes it to `path`
  // as PNG (engine::RenderError when the screen has no area, as when minimised, or the file
  // cannot be written). Opens no window.
  void Snapshot(const std::filesystem::path& path);

  engine::Runtime& runtime() { return *runtime_; }
  engine::SceneManager& scenes() { return *scenes_; }
  // The current scene's container (std::logic_error when no scene is loaded).
  di::DiContainer& container() { return scenes_->Container(); }
  template <class T>
  T& Resolve(std::string_view id = {}) {
    return container().Resolve<T>(id);
  }
  RecordingLogSink& log() { return log_; }

 private:
  RecordingLogSink log_;
  engine::ComponentRegistry components_;
  di::InstallerRegistry installers_;
  std::unique_ptr<engine::Runtime> runtime_;
  engine::SceneManager* scenes_ = nullptr;
  std::unique_ptr<engine::Renderer> snapshots_;
};

}  // namespace testing_support
