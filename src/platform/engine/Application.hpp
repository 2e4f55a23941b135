#pragma once
// Application: what the game asks about the program it runs in, and the focus and pause
// events of its window.
//
// - Focus and pause: SetFocus/SetPaused record the new state; the change is published on
//   OnApplicationFocus/OnApplicationPause in the input phase of the next frame (or of this
//   frame when called before that phase), and only when the state differs from the one last
//   published. Starts focused and not paused.
// - The system language comes from the environment (LANGUAGE's first entry, then LC_ALL,
//   LC_MESSAGES, LANG; the first that is set and not empty), reduced to "ll_CC" form:
//   "fr_FR.UTF-8" -> "fr_FR". "C", "POSIX" or nothing -> "en_US". An override (the program's
//   --language) wins.
// - Internet reachability: the override when one is set (the program's --offline, a script's
//   internet step), else the network-interface probe (NetworkReachability.hpp). The game asks
//   every frame and a probe costs tens of microseconds, so one answer of the probe is kept for
//   a second.
// - The streaming-assets folder holds the files the program ships (the assets folder); the
//   persistent data folder is where it writes. Both are kept as absolute paths and are empty
//   until set. The runtime sets the streaming-assets folder to its scene manager's assets
//   folder when none was set before.
// - Quit asks the runtime to end its loop after the current frame.
// - screen(): the screen's size and safe area (Screen.hpp).

#include "platform/engine/GuardedSubject.hpp"
#include "platform/engine/NetworkReachability.hpp"
#include "platform/engine/Screen.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Application {
 public:
  // Reads an environment variable; nullptr when it is not set.
  using EnvironmentLookup = std::function<const char*(const char* name)>;

  Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  const std::string& Identifier() const { return identifier_; }
  void SetIdentifier(std::string identifier) { identifier_ = std::move(identifier); }
  static std::string_view Version();
  static std::string_view PlatformName() { return "Linux"; }
  static bool IsDebugBuild();
  // Developer aids (debug menus, cheats); on by default in debug builds.
  bool DeveloperAids() const { return developerAids_; }
  void SetDeveloperAids(bool enabled) { developerAids_ = enabled; }
  // Ad debugging (every ad event traced to the log and the screen) is one of the developer
  // aids: asked for, it holds only while they are on.
  bool AdDebug() const { return adDebug_ && developerAids_; }
  void SetAdDebug(bool enabled) { adDebug_ = enabled; }

  std::string SystemLanguage() const { return languageOverride_.empty() ? environmentLanguage_ : languageOverride_; }
  // std::nullopt or "" removes the override.
  void SetLanguageOverride(std::optional<std::string> language) { languageOverride_ = language.value_or(""); }
  // The language the environment asks for, read through `lookup`.
  static std::string LanguageFromEnvironment(const EnvironmentLookup& lookup);
  // "fr_FR.UTF-8@euro" -> "fr_FR"; "C", "POSIX", "" -> "en_US".
  static std::string NormalizeLocale(std::string_view locale);

  engine::Screen& screen() { return screen_; }
  const engine::Screen& screen() const { return screen_; }

  // The override when set, else the probe's (possibly kept) answer.
  NetworkReachability InternetReachability() const;
  // true: reachable through the local network; false: not reachable; std::nullopt: the probe.
  void SetInternetReachableOverride(std::optional<bool> reachable) { reachableOverride_ = reachable; }
  std::optional<bool> InternetReachableOverride() const { return reachableOverride_; }
  // Replaces the probe (tests); one answer is kept for `keepFor` (zero: asked at every read).
  // A null probe restores the network-interface probe.
  using ReachabilityProbe = std::function<bool()>;
  void SetReachabilityProbe(ReachabilityProbe probe, std::chrono::nanoseconds keepFor = std::chrono::seconds(1));

  const std::filesystem::path& StreamingAssetsPath() const { return streamingAssetsPath_; }
  void SetStreamingAssetsPath(const std::filesystem::path& folder);
  const std::filesystem::path& PersistentDataPath() const { return persistentDataPath_; }
  void SetPersistentDataPath(const std::filesystem::path& folder);

  int32_t TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int32_t framesPerSecond) { targetFrameRate_ = framesPerSecond; }

  bool IsFocused() const { return focused_; }
  bool IsPaused() const { return paused_; }
  void SetFocus(bool focused) { pendingFocused_ = focused; }
  void SetPaused(bool paused) { pendingPaused_ = paused; }
  rx::Observable<bool> OnApplicationFocus() { return focusStream_.AsObservable(); }
  rx::Observable<bool> OnApplicationPause() { return pauseStream_.AsObservable(); }

  void Quit();

  // ---- driven by the runtime ----
  void SetQuitHandler(std::function<void()> handler) { quitHandler_ = std::move(handler); }
  // The input phase: publishes focus, then pause, where they changed.
  void PublishChanges();

 private:
  std::string identifier_ = "com.velmora.game";
  bool developerAids_;
  bool adDebug_ = false;
  std::string environmentLanguage_;
  std::string languageOverride_;  // empty: none
  int32_t targetFrameRate_ = 60;
  std::optional<bool> reachableOverride_;
  ReachabilityProbe probe_;
  std::chrono::nanoseconds probeKeptFor_{0};
  mutable std::optional<bool> probed_;
  mutable std::chrono::steady_clock::time_point probedAt_;
  std::filesystem::path streamingAssetsPath_;
  std::filesystem::path persistentDataPath_;
  engine::Screen screen_;
  bool focused_ = true;
  bool paused_ = false;
  bool pendingFocused_ = true;
  bool pendingPaused_ = false;
  std::function<void()> quitHandler_;
  GuardedSubject<bool> focusStream_{"OnApplicationFocus observer"};
  GuardedSubject<bool> pauseStream_{"OnApplicationPause observer"};
};

}  // namespace engine
