#pragma once
// Raised by an operation a type deliberately does not offer: resetting the one-shot routine.

#include <stdexcept>

namespace Loading {

class NotSupportedException : public std::runtime_error {
 public:
  NotSupportedException() : std::runtime_error("Not supported: the routine cannot be reset") {}
};

}  // namespace Loading
