#include "app/Program.hpp"

#include "app/CommandLine.hpp"
#include "app/GameSetup.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/input/Script.hpp"
#include "platform/engine/input/ScriptRunner.hpp"
#include "platform/engine/render/Renderer.hpp"
#include "platform/engine/render/SdlWindow.hpp"
#include "platform/engine/scene/SceneManager.hpp"
#include "platform/engine/ui/FontLibrary.hpp"
#include "platform/engine/ui/ScriptedClick.hpp"
#include "platform/log/Log.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/SqliteSettingsStore.hpp"

#include <spdlog/details/file_helper.h>
#include <spdlog/sinks/base_sink.h>

#include <fmt/format.h>

#include <signal.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

namespace app {
namespace {

// Frames a headless run plays when it is given no frame count, no script and no --until-quit.
constexpr int64_t kDefaultHeadlessFrames = 600;

// The log file's sink: every line reaches the file at once, so the log is complete after a crash
// and can be followed while the game runs (the lines are few: a frame writes none).
class LineFlushedFileSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  explicit LineFlushedFileSink(const std::filesystem::path& path) { file_.open(path.string(), true); }

 protected:
  void sink_it_(const spdlog::details::log_msg& message) override {
    spdlog::memory_buf_t line;
    formatter_->format(message, line);
    file_.write(line);
    file_.flush();
  }
  void flush_() override { file_.flush(); }

 private:
  spdlog::details::file_helper file_;
};

// Keeps the log file of this run attached to the logger while the run lasts.
class LogFile {
 public:
  explicit LogFile(const std::filesystem::path& path) {
    sink_ = std::make_shared<LineFlushedFileSink>(path);
    sink_->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    logging::AddSink(sink_);
  }
  ~LogFile() {
    sink_->flush();
    logging::RemoveSink(sink_);
  }
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

 private:
  std::shared_ptr<LineFlushedFileSink> sink_;
};

// Ends a headless run, as a window's close does, when the process is asked to stop (SIGTERM,
// SIGINT): the frame loop ends, the scene is disposed and the settings are saved. The handlers
// are the process's while the object lives; a second signal meets the default handling again,
// so a run stuck in its teardown can still be stopped.
class StopSignals {
 public:
  StopSignals() {
    received_ = 0;
    struct sigaction action {};
    action.sa_handler = &StopSignals::Handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &previous_[i]);
  }
  ~StopSignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &previous_[i], nullptr);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal received, or 0.
  static int Received() { return received_; }

 private:
  static void Handle(int signal) { received_ = signal; }

  static constexpr std::array<int, 2> kSignals{SIGTERM, SIGINT};
  static inline volatile std::sig_atomic_t received_ = 0;
  std::array<struct sigaction, kSignals.size()> previous_{};
};

struct RunOutcome {
  int64_t frames = 0;
  bool quit = false;
  int stopSignal = 0;                       // the signal that ended the run, or 0
  std::optional<std::string> sceneFailure;  // why a scene the game asked for could not load
};

// A scene that fails to load leaves the game without the scene it asked for: the run ends.
bool SceneFailed(engine::Runtime& runtime, RunOutcome& outcome) {
  outcome.sceneFailure = runtime.sceneManager().FailedLoad();
  return outcome.sceneFailure.has_value();
}

// Draws the frame headless every N frames and saves it as frame_NNNNNN.png.
class Snapshots {
 public:
  Snapshots(int64_t every, std::filesystem::path folder) : every_(every), folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
    renderer_ = engine::Renderer::CreateSoftware(static_cast<int>(engine::UiScreen::kReferenceWidth),
                                                 static_cast<int>(engine::UiScreen::kReferenceHeight));
  }
  void AfterFrame(engine::Runtime& runtime, int64_t frame) {
    if (frame % every_ != 0) return;
    renderer_->Render(runtime);
    renderer_->SnapshotPNG(folder_ / fmt::format("frame_{:06}.png", frame));
  }

 private:
  int64_t every_;
  std::filesystem::path folder_;
  std::unique_ptr<engine::Renderer> renderer_;
};

RunOutcome RunHeadless(engine::Runtime& runtime, const AppOptions& options, engine::ScriptRunner* script,
                       Snapshots* snapshots) {
  RunOutcome outcome;
  std::optional<int64_t> limit = options.frames;
  if (!limit && !options.untilQuit && !script) limit = kDefaultHeadlessFrames;
  while (!runtime.QuitRequested()) {
    if (limit && outcome.frames >= *limit) break;
    if ((outcome.stopSignal = StopSignals::Received()) != 0) break;
    if (script) script->BeforeFrame();
    // Without a frame count or --until-quit, the run ends with the frame after its last step.
    bool lastFrame = script && !limit && !options.untilQuit && script->Finished();
    runtime.Step();
    ++outcome.frames;
    if (snapshots) snapshots->AfterFrame(runtime, outcome.frames);
    if (SceneFailed(runtime, outcome) || lastFrame) break;
  }
  outcome.quit = runtime.QuitRequested();
  return outcome;
}

RunOutcome RunWindowed(engine::Runtime& runtime, const AppOptions& options, engine::ScriptRunner* script) {
  engine::SdlWindow window("Velmora", options.windowWidth, options.windowHeight, options.fullscreen);
  // Before the first frame, so a sound that starts with the scene is heard.
  window.AttachAudio(runtime);
  runtime.SetInputSource(&window);
  runtime.AddFramePhase(engine::FrameHook::Render, window);
  RunOutcome outcome;
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!runtime.QuitRequested()) {
    if (options.frames && outcome.frames >= *options.frames) break;
    if (script) script->BeforeFrame();
    int fps = runtime.application().TargetFrameRate();
    auto frameBudget = std::chrono::duration<double>(1.0 / (fps > 0 ? fps : 60));
    auto now = Clock::now();
    double delta = std::chrono::duration<double>(now - last).count();
    last = now;
    // A long stall (a dragged window, a debugger) counts as one slow frame, not a burst.
    runtime.Step(std::min(delta, 0.25));
    ++outcome.frames;
    if (SceneFailed(runtime, outcome)) break;
    auto spent = Clock::now() - now;
    if (spent < frameBudget) std::this_thread::sleep_for(frameBudget - spent);
  }
  runtime.RemoveFramePhase(window);
  runtime.SetInputSource(nullptr);
  outcome.quit = runtime.QuitRequested();
  return outcome;
}

}  // namespace

int RunProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ParseResult parsed = ParseCommandLine(args);
  if (parsed.kind == ParseResult::Kind::Print) {
    out << parsed.text;
    return 0;
  }
  if (parsed.kind == ParseResult::Kind::Error) {
    err << "velmora: " << parsed.text << "\n";
    return 2;
  }
  const AppOptions& options = parsed.options;

  std::vector<engine::ScriptStep> steps;
  if (options.scriptPath) {
    try {
      steps = engine::LoadScript(*options.scriptPath);
    } catch (const engine::ScriptError& e) {
      err << "velmora: " << e.what() << "\n";
      return 2;
    }
  }

  // Before anything is made, so a stop asked for during the start-up ends the run too.
  std::optional<StopSignals> stopSignals;
  if (options.headless) stopSignals.emplace();

  try {
    storage::DataFolder dataFolder(options.dataDir ? std::optional<std::filesystem::path>(*options.dataDir)
                                                   : std::nullopt);
    LogFile logFile(dataFolder.File("velmora.log"));
    logging::Info("Velmora {} starting ({} run), data folder {}", VELMORA_VERSION,
                  options.headless ? "headless" : "windowed", dataFolder.Path().string());

    bool windowed = !options.headless;
    if (windowed && !engine::SdlWindow::DisplayAvailable()) {
      err << "velmora: no display available; use --headless\n";
      return 1;
    }

    GameSetup setup(options, dataFolder);
    engine::Runtime& runtime = setup.runtime();
    std::optional<engine::ScriptRunner> script;
    if (options.scriptPath) {
      script.emplace(runtime, std::move(steps));
      script->SetClickHandler(
          [&runtime](const std::string& target) { engine::ClickButtonByIdentifier(runtime, target); });
      script->SetClickableQuery(
          [&runtime](const std::string& target) { return engine::IsButtonClickableByIdentifier(runtime, target); });
      script->SetInternetHandler(
          [&runtime](bool reachable) { runtime.application().SetInternetReachableOverride(reachable); });
      script->SetAdFillHandler([&setup](double fillRate) {
        if (sdk::DesktopAdMediation* ads = setup.adMediation()) ads->SetFillRate(fillRate);
      });
    }
    std::filesystem::path font = FindAssetsFolder(options) / "Fonts" / "DejaVuSans.ttf";
    if (std::filesystem::is_regular_file(font)) engine::FontLibrary::Instance().SetFontPath(font);
    std::optional<Snapshots> snapshots;
    if (options.headless && options.snapshotEvery)
      snapshots.emplace(*options.snapshotEvery, options.snapshotDir ? std::filesystem::path(*options.snapshotDir)
                                                                    : dataFolder.Path() / "snapshots");
    setup.LoadStartScene();

    RunOutcome outcome =
        windowed ? RunWindowed(runtime, options, script ? &*script : nullptr)
                 : RunHeadless(runtime, options, script ? &*script : nullptr, snapshots ? &*snapshots : nullptr);
    setup.Shutdown();
    if (outcome.sceneFailure) {
      logging::Error("The run failed after {} frames: {}", outcome.frames, *outcome.sceneFailure);
      err << "velmora: " << logging::EscapeControls(*outcome.sceneFailure) << "\n";
      return 1;
    }
    if (script && script->Failed()) {
      logging::Error("The run failed after {} frames: a waitFor step ran out of time", outcome.frames);
      err << "velmora: the script failed: a waitFor step ran out of time (see the log)\n";
      return 1;
    }
    logging::Info("Run ended after {} frames{}{}", outcome.frames, outcome.quit ? " (quit)" : "",
                  outcome.stopSignal == SIGTERM  ? " (stopped by SIGTERM)"
                  : outcome.stopSignal == SIGINT ? " (stopped by SIGINT)"
                                                 : "");
    if (options.headless)
      out << "velmora: headless run of " << outcome.frames << " frames finished; data folder "
          << dataFolder.Path().string() << "\n";
    return 0;
  } catch (const std::exception& e) {
    logging::Error("The run failed: {}", e.what());
    err << "velmora: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace app
