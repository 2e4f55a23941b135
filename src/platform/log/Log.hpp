#pragma once
// The program's one logger. Every layer logs through these functions so that tests can
// attach a recording sink and the program can add its log file.
//
// Debug logs are compiled in every build but only written while debug logging is on
// (on by default in debug builds).
//
// A message is one line whatever it holds: its control characters are escaped on the way in
// (EscapeControls), so text from outside (a script, a data file, a command line) can neither
// forge a log line nor send terminal sequences.

#include <fmt/format.h>

#include <memory>
#include <string>
#include <string_view>

namespace spdlog {
class logger;
namespace sinks {
class sink;
}
}  // namespace spdlog

namespace logging {

enum class Level : int { Debug = 1, Info = 2, Warning = 3, Error = 4 };

spdlog::logger& Logger();

void AddSink(std::shared_ptr<spdlog::sinks::sink> sink);
void RemoveSink(const std::shared_ptr<spdlog::sinks::sink>& sink);

// Whether Debug() lines are written.
bool DebugEnabled();
void SetDebugEnabled(bool enabled);

// Writes `text` with its control characters escaped.
void Write(Level level, std::string_view text);

// `text` with each control character written out: "\n", "\r" and "\t" for those three, "\xHH"
// for the other C0 controls and DEL, "\u{HH}" for the C1 controls (U+0080..U+009F in UTF-8).
// Everything else, other UTF-8 text included, is kept as it is.
std::string EscapeControls(std::string_view text);

template <typename... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
  if (DebugEnabled()) Write(Level::Debug, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace logging
