/*
 * Turns log calls into an in-memory list that tests can query. The logger hands messages to the
 * inner Sink, and each query filters a copy of its list, so no lock is held while matching.
 * Recording lasts from the constructor's AddSink to the destructor's RemoveSink.
 */
#include "support/RecordingLogSink.hpp"

#include <algorithm>

namespace testing_support {

class RecordingLogSink::Sink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<LogLine> Copy() {
    // base_sink holds this same mutex around sink_it_, so another thread can't log into the list
    // during the copy.
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
  }

 protected:
  // Runs with mutex_ already held; calling Copy or Clear from here would deadlock.
  void sink_it_(const spdlog::details::log_msg& msg) override {
    logging::Level level = logging::Level::Info;
    switch (msg.level) {
      case spdlog::level::trace:
      case spdlog::level::debug:
        level = logging::Level::Debug;
        break;
      case spdlog::level::info:
        level = logging::Level::Info;
        break;
      case spdlog::level::warn:
        level = logging::Level::Warning;
        break;
      // Both err and critical end up here as Error.
      default:
        level = logging::Level::Error;
        break;
    }
    // The payload is a view that may not outlive this call, so its text is copied.
    lines_.push_back({level, std::string(msg.payload.data(), msg.payload.size())});
  }
  void flush_() override {}

 private:
  std::vector<LogLine> lines_;
};

RecordingLogSink::RecordingLogSink() : sink_(std::make_shared<Sink>()) { logging::AddSink(sink_); }
RecordingLogSink::~RecordingLogSink() { logging::RemoveSink(sink_); }

std::vector<LogLine> RecordingLogSink::Lines() const { return sink_->Copy(); }

std::vector<std::string> RecordingLogSink::Texts(logging::Level level) const {
  std::vector<std::string> texts;
  for (auto& line : sink_->Copy())
    if (line.level == level) texts.push_back(line.text);
  return texts;
}

bool RecordingLogSink::Contains(logging::Level level, const std::string& fragment) const {
  auto lines = sink_->Copy();
  // An empty fragment matches any line of the level.
  return std::any_of(lines.begin(), lines.end(),
                     [&](const LogLine& l) { return l.level == level && l.text.find(fragment) != std::string::npos; });
}

std::size_t RecordingLogSink::Count(logging::Level level) const {
  auto lines = sink_->Copy();
  return static_cast<std::size_t>(
      std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.level == level; }));
}

void RecordingLogSink::Clear() { sink_->Clear(); }

}  // namespace testing_support
