#include "platform/engine/Application.hpp"

#include <cstdlib>

#ifndef VELMORA_VERSION
#define VELMORA_VERSION "0.0.0"
#endif

namespace engine {

Application::Application()
    : developerAids_(IsDebugBuild()),
      environmentLanguage_(LanguageFromEnvironment([](const char* name) { return std::getenv(name); })) {}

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
      if (!entry.empty()) return NormalizeLocale(entry);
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
  if (name.empty() || name == "C" || name == "POSIX") return "en_US";
  return std::string(name);
}

void Application::Quit() {
  if (quitHandler_) quitHandler_();
}

void Application::PublishChanges() {
  if (pendingFocused_ != focused_) {
    focused_ = pendingFocused_;
    focusStream_.Publish(focused_);
  }
  if (pendingPaused_ != paused_) {
    paused_ = pendingPaused_;
    pauseStream_.Publish(paused_);
  }
}

}  // namespace engine
