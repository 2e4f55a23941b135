/*
 * Passes each message to one shared spdlog logger as a single escaped line. Write scans the text,
 * escapes it only when a byte may need it, and hands it to Logger(), whose sinks then filter by
 * their own levels. The debug flag is tested by Debug() in the header, not by Write, so a direct
 * Write at debug level skips it.
 */
#include "platform/log/Log.hpp"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>

namespace logging {
namespace {

#ifdef VELMORA_DEBUG_BUILD
std::atomic<bool> debugEnabled{true};
#else
std::atomic<bool> debugEnabled{false};
#endif

std::shared_ptr<spdlog::logger> MakeLogger() {
  // Console output goes to standard error so that standard output stays for the program's answers.
  auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
  console->set_level(spdlog::level::warn);
  auto logger = std::make_shared<spdlog::logger>("velmora", console);
  // Lets every level through, so that an added sink can record what the console, held at warn,
  // drops.
  logger->set_level(spdlog::level::trace);
  logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
  return logger;
}

spdlog::level::level_enum ToSpd(Level level) {
  switch (level) {
    case Level::Debug:
      return spdlog::level::debug;
    case Level::Info:
      return spdlog::level::info;
    case Level::Warning:
      return spdlog::level::warn;
    case Level::Error:
      return spdlog::level::err;
  }
  return spdlog::level::err;
}

}  // namespace

spdlog::logger& Logger() {
  static std::shared_ptr<spdlog::logger> logger = MakeLogger();
  return *logger;
}

// The pattern set in MakeLogger reached only the console sink; a sink added here keeps its own
// format.
void AddSink(std::shared_ptr<spdlog::sinks::sink> sink) { Logger().sinks().push_back(std::move(sink)); }

void RemoveSink(const std::shared_ptr<spdlog::sinks::sink>& sink) {
  auto& sinks = Logger().sinks();
  std::erase(sinks, sink);
}

bool DebugEnabled() { return debugEnabled.load(std::memory_order_relaxed); }
void SetDebugEnabled(bool enabled) { debugEnabled.store(enabled, std::memory_order_relaxed); }

std::string EscapeControls(std::string_view text) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Where char is signed, bytes from 0x80 up would be negative and pass the `< 0x20` test.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      // A C1 control in UTF-8: terminals take U+009B as the start of a control sequence.
      const auto code = static_cast<unsigned char>(text[++i]);
      out += "\\u{";
      out += kHex[code >> 4];
      out += kHex[code & 0xF];
      out += '}';
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

void Write(Level level, std::string_view text) {
  const auto control = [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    // 0xC2 also leads printable characters such as U+00A9; those take the escaping path and come
    // out unchanged.
    return c < 0x20 || c == 0x7F || c == 0xC2;
  };
  // Most messages have nothing to escape; they are written without a copy.
  if (std::none_of(text.begin(), text.end(), control)) {
    // Passed as an argument, so braces in the text are not read as format fields.
    Logger().log(ToSpd(level), "{}", text);
    return;
  }
  Logger().log(ToSpd(level), "{}", EscapeControls(text));
}

}  // namespace logging
