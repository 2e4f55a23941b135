#pragma once
// An operation the object does not support at all.

#include <stdexcept>
#include <string>

namespace Social {

class NotSupportedException : public std::runtime_error {
 public:
  explicit NotSupportedException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Social
