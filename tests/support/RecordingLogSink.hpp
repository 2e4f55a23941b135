#pragma once
// A log sink that keeps every line, so tests can assert on what was logged. Attached to the
// program's logger for as long as the object lives.

#include "platform/log/Log.hpp"

#include <spdlog/sinks/base_sink.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace testing_support {

struct LogLine {
  logging::Level level;
  std::string text;
};

class RecordingLogSink {
 public:
  RecordingLogSink();
  ~RecordingLogSink();
  RecordingLogSink(const RecordingLogSink&) = delete;
  RecordingLogSink& operator=(const RecordingLogSink&) = delete;

  std::vector<LogLine> Lines() const;
  std::vector<std::string> Texts(logging::Level level) const;
  // Whether some line of that level contains `fragment`.
  bool Contains(logging::Level level, const std::string& fragment) const;
  std::size_t Count(logging::Level level) const;
  void Clear();

 private:
  class Sink;
  std::shared_ptr<Sink> sink_;
};

}  // namespace testing_support
