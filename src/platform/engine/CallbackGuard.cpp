/*
 * Turns an exception from game code into one error log line and copies that line to the matching
 * collectors on the same thread. Collectors form a linked stack, so they must be destroyed in
 * reverse order of creation.
 */
#include "platform/engine/CallbackGuard.hpp"

#include "platform/log/Log.hpp"

#include <stdexcept>

namespace engine {

namespace {
thread_local CallbackFailureCollector* collector = nullptr;
}

CallbackFailureCollector::CallbackFailureCollector(std::string kind) : kind_(std::move(kind)), outer_(collector) {
  collector = this;
}

CallbackFailureCollector::~CallbackFailureCollector() { collector = outer_; }

void LogCallbackFailure(std::string_view kind, std::string_view who, std::exception_ptr error) noexcept {
  try {
    std::string text;
    try {
      // Rethrowing is how the exception's type, and so its text, is recovered from the pointer.
      if (error) std::rethrow_exception(error);
      text = "unknown error";
    } catch (const std::exception& e) {
      text = e.what();
    } catch (...) {
      text = "non-standard exception";
    }
    const std::string line =
        who.empty() ? fmt::format("{} threw: {}", kind, text) : fmt::format("{} of {} threw: {}", kind, who, text);
    logging::Error("{}", line);
    // Walks outwards through nested collectors, so an inner one does not hide a failure from an
    // outer one of the same kind.
    for (CallbackFailureCollector* c = collector; c; c = c->outer_)
      if (c->kind_ == kind) c->failures_.push_back(line);
  } catch (...) {
    // Logging itself failed (out of memory, a broken sink): nothing more can be done here.
  }
}

}  // namespace engine
