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
// - Quit asks the runtime to end its loop after the current frame.

#include "platform/engine/GuardedSubject.hpp"

#include <cstdint>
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

  std::string SystemLanguage() const { return languageOverride_.empty() ? environmentLanguage_ : languageOverride_; }
  // std::nullopt or "" removes the override.
  void SetLanguageOverride(std::optional<std::string> language) { languageOverride_ = language.value_or(""); }
  // The language the environment asks for, read through `lookup`.
  static std::string LanguageFromEnvironment(const EnvironmentLookup& lookup);
  // "fr_FR.UTF-8@euro" -> "fr_FR"; "C", "POSIX", "" -> "en_US".
  static std::string NormalizeLocale(std::string_view locale);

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
  std::string environmentLanguage_;
  std::string languageOverride_;  // empty: none
  int32_t targetFrameRate_ = 60;
  bool focused_ = true;
  bool paused_ = false;
  bool pendingFocused_ = true;
  bool pendingPaused_ = false;
  std::function<void()> quitHandler_;
  GuardedSubject<bool> focusStream_{"OnApplicationFocus observer"};
  GuardedSubject<bool> pauseStream_{"OnApplicationPause observer"};
};

}  // namespace engine
