#include "platform/engine/CallbackGuard.hpp"

#include "platform/log/Log.hpp"

#include <stdexcept>

namespace engine {

void LogCallbackFailure(std::string_view kind, std::string_view who, std::exception_ptr error) noexcept {
  try {
    std::string text;
    try {
      if (error) std::rethrow_exception(error);
      text = "unknown error";
    } catch (const std::exception& e) {
      text = e.what();
    } catch (...) {
      text = "non-standard exception";
    }
    if (who.empty())
      logging::Error("{} threw: {}", kind, text);
    else
      logging::Error("{} of {} threw: {}", kind, who, text);
  } catch (...) {
    // Logging itself failed (out of memory, a broken sink): nothing more can be done here.
  }
}

}  // namespace engine
