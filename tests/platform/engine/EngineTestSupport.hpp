#pragma once
// Shared pieces of the engine tests: a component that records its callbacks into a log.

#include "platform/engine/Runtime.hpp"

#include <functional>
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

}  // namespace engine::testing
