#pragma once

#include <stdexcept>

namespace rx {

// Raised (delivered as OnError) by First on a source that completed without a value.
class EmptySequenceError : public std::runtime_error {
 public:
  EmptySequenceError() : std::runtime_error("Sequence contains no elements") {}
};

}  // namespace rx
