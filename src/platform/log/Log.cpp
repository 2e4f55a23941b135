#include "platform/log/Log.hpp"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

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

void AddSink(std::shared_ptr<spdlog::sinks::sink> sink) { Logger().sinks().push_back(std::move(sink)); }

void RemoveSink(const std::shared_ptr<spdlog::sinks::sink>& sink) {
  auto& sinks = Logger().sinks();
  std::erase(sinks, sink);
}

bool DebugEnabled() { return debugEnabled.load(std::memory_order_relaxed); }
void SetDebugEnabled(bool enabled) { debugEnabled.store(enabled, std::memory_order_relaxed); }

void Write(Level level, std::string_view text) { Logger().log(ToSpd(level), "{}", text); }

}  // namespace logging
