/*
 * Holds the program-wide state the game queries: language, reachability, folders, focus and pause.
 * Language is read from the environment once at construction, while reachability is probed on
 * demand and cached. Focus and pause changes wait in pending flags until PublishChanges compares
 * them with the published state.
 */
#include "platform/engine/Application.hpp"

#include <cstdlib>

#ifndef VELMORA_VERSION
#define VELMORA_VERSION "0.0.0"
#endif

namespace engine {
namespace {

// An absolute, normalised form of `folder` (kept as given when the working folder is unknown).
std::filesystem::path AbsoluteFolder(const std::filesystem::path& folder) {
  // Keeps an empty path meaning "not set".
  if (folder.empty()) return {};
  std::error_code ignored;
  std::filesystem::path absolute = std::filesystem::absolute(folder, ignored);
  return (absolute.empty() ? folder : absolute).lexically_normal();
}

}  // namespace

Application::Application()
    : developerAids_(IsDebugBuild()),
      environmentLanguage_(LanguageFromEnvironment([](const char* name) { return std::getenv(name); })) {
  // A null probe installs the network-interface one and sets the default caching time.
  SetReachabilityProbe(nullptr);
}

std::string_view Application::Version() { return VELMORA_VERSION; }

bool Application::IsDebugBuild() {
#ifdef VELMORA_DEBUG_BUILD
  return true;
#else
  return false;
#endif
}

std::string Application::LanguageFromEnvironment(const EnvironmentLookup& lookup) {
  // LANGUAGE is a priority list ("fr_FR:fr:en"); its first non-empty entry counts.
  if (const char* list = lookup("LANGUAGE")) {
    std::string_view rest(list);
    while (!rest.empty()) {
      const auto colon = rest.find(':');
      const std::string_view entry = rest.substr(0, colon);
      // For ":fr:en" the first entry is empty and skipped, so "fr" is returned.
      if (!entry.empty()) return NormalizeLocale(entry);
      // Needed to end the loop: npos + 1 wraps to 0, which would remove nothing and repeat
      // forever.
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = lookup(name);
    if (value && *value) return NormalizeLocale(value);
  }
  return NormalizeLocale("");
}

std::string Application::NormalizeLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]
  const auto cut = locale.find_first_of(".@");
  const std::string_view name = locale.substr(0, cut);
  // An input such as ".UTF-8" also lands here, since nothing precedes the dot.
  if (name.empty() || name == "C" || name == "POSIX") return "en_US";
  return std::string(name);
}

NetworkReachability Application::InternetReachability() const {
  bool reachable = false;
  if (reachableOverride_) {
    reachable = *reachableOverride_;
  } else {
    const auto now = std::chrono::steady_clock::now();
    // With a one-second limit, an answer 0.4 s old is reused and one exactly 1 s old is refreshed.
    // A limit of zero makes this true on every read.
    if (!probed_ || now - probedAt_ >= probeKeptFor_) {
      probed_ = probe_();
      probedAt_ = now;
    }
    reachable = *probed_;
  }
  return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void Application::SetReachabilityProbe(ReachabilityProbe probe, std::chrono::nanoseconds keepFor) {
  probe_ = probe ? std::move(probe) : ReachabilityProbe(&ProbeNetworkInterfaces);
  probeKeptFor_ = keepFor;
  // Drops the previous probe's answer, so the new one is asked at the next read without an
  // override.
  probed_.reset();
}

void Application::SetStreamingAssetsPath(const std::filesystem::path& folder) {
  streamingAssetsPath_ = AbsoluteFolder(folder);
}

void Application::SetPersistentDataPath(const std::filesystem::path& folder) {
  persistentDataPath_ = AbsoluteFolder(folder);
}

void Application::Quit() {
  if (quitHandler_) quitHandler_();
}

void Application::PublishChanges() {
  // Losing and regaining focus between two calls leaves both flags equal, so nothing is published.
  if (pendingFocused_ != focused_) {
    // Stored before publishing, so an observer that calls IsFocused sees the new value.
    focused_ = pendingFocused_;
    focusStream_.Publish(focused_);
  }
  if (pendingPaused_ != paused_) {
    paused_ = pendingPaused_;
    pauseStream_.Publish(paused_);
  }
}

}  // namespace engine
