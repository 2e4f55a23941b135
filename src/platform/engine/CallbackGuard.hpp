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

namespace engine {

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
