#pragma once
// Shared pieces of the engine tests: a component that records its callbacks into a log, and a
// log sink that keeps the error lines written while it is attached.

#include "platform/engine/Runtime.hpp"
#include "platform/log/Log.hpp"

#include <spdlog/sinks/base_sink.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine::testing {

using EventLog = std::vector<std::string>;

// Records "<name>.<Callback>" for every lifecycle callback; each callback can also run a
// scripted action (after recording).
class Recorder : public Component {
 public:
  Recorder(EventLog& log, std::string name) : log_(log), name_(std::move(name)) {}

  // Which of the per-frame callbacks are recorded (lifecycle ones always are).
  bool recordFixedUpdate = true;
  bool recordLateUpdate = true;

  std::function<void()> onAwake, onStart, onUpdate, onFixedUpdate, onLateUpdate, onDisable, onDestroy;

 protected:
  void Awake() override { Record("Awake", onAwake); }
  void OnEnable() override { Record("OnEnable", nullptr); }
  void Start() override { Record("Start", onStart); }
  void FixedUpdate() override {
    if (recordFixedUpdate) log_.push_back(name_ + ".FixedUpdate");
    if (onFixedUpdate) onFixedUpdate();
  }
  void Update() override { Record("Update", onUpdate); }
  void LateUpdate() override {
    if (recordLateUpdate) log_.push_back(name_ + ".LateUpdate");
    if (onLateUpdate) onLateUpdate();
  }
  void OnDisable() override { Record("OnDisable", onDisable); }
  void OnDestroy() override { Record("OnDestroy", onDestroy); }

 private:
  void Record(const char* callback, const std::function<void()>& action) {
    log_.push_back(name_ + "." + callback);
    if (action) action();
  }

  EventLog& log_;
  std::string name_;
};

// Keeps the text of every line at error level written while attached.
class ErrorLines final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<std::string> Lines() {
    std::lock_guard lock(mutex_);
    return lines_;
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& message) override {
    if (message.level >= spdlog::level::err) lines_.emplace_back(message.payload.data(), message.payload.size());
  }
  void flush_() override {}

 private:
  std::vector<std::string> lines_;
};

// Attaches an ErrorLines sink for the lifetime of the object.
class ErrorCapture {
 public:
  ErrorCapture() : sink_(std::make_shared<ErrorLines>()) { logging::AddSink(sink_); }
  ~ErrorCapture() { logging::RemoveSink(sink_); }
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;

  std::vector<std::string> Lines() const { return sink_->Lines(); }

 private:
  std::shared_ptr<ErrorLines> sink_;
};

}  // namespace engine::testing
