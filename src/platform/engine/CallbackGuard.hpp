#pragma once
// The callback boundary between the engine and game code.
//
// Every call the frame loop makes into game code (component callbacks, tick and timer
// deliveries, posted tasks, end-of-frame actions, frame phases) goes through InvokeGuarded:
// an exception is logged at error level with the kind of callback, who it belonged to and
// its text, and the frame goes on. The process never aborts because of game code.

#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// While one is alive on a thread, the failures of callbacks of kind `kind` logged on that thread
// are also kept, as their log texts ("Awake of X threw: ..."). The scene loader uses it to fail
// a load whose components could not wake (a field naming a missing object).
class CallbackFailureCollector {
 public:
  explicit CallbackFailureCollector(std::string kind);
  ~CallbackFailureCollector();
  CallbackFailureCollector(const CallbackFailureCollector&) = delete;
  CallbackFailureCollector& operator=(const CallbackFailureCollector&) = delete;

  const std::vector<std::string>& Failures() const { return failures_; }

 private:
  friend void LogCallbackFailure(std::string_view, std::string_view, std::exception_ptr) noexcept;
  std::string kind_;
  std::vector<std::string> failures_;
  CallbackFailureCollector* outer_;
};

// Logs one failed callback: "<kind> of <who> threw: <text>" (or "<kind> threw: ..." when
// `who` is empty). Never throws.
void LogCallbackFailure(std::string_view kind, std::string_view who, std::exception_ptr error) noexcept;

// Runs `call`; an exception escaping it is logged and swallowed. `describe` names the target
// (a string or a callable returning one) and is only evaluated when the call failed, so the
// common path costs nothing beyond the call itself. Returns false when the call threw.
template <typename Call, typename Describe>
bool InvokeGuarded(std::string_view kind, Describe&& describe, Call&& call) noexcept {
  try {
    std::forward<Call>(call)();
    return true;
  } catch (...) {
    auto error = std::current_exception();
    if constexpr (std::is_invocable_v<Describe&>) {
      std::string who;
      try {
        who = describe();
      } catch (...) {
        who = "?";
      }
      LogCallbackFailure(kind, who, error);
    } else {
      LogCallbackFailure(kind, std::string_view(describe), error);
    }
    return false;
  }
}

template <typename Call>
bool InvokeGuarded(std::string_view kind, Call&& call) noexcept {
  return InvokeGuarded(kind, std::string_view(), std::forward<Call>(call));
}

}  // namespace engine
