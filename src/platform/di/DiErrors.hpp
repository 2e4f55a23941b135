#pragma once
// The errors of the container.

#include <stdexcept>
#include <string>

namespace di {

// A resolution could not be satisfied: a type or identifier not bound, a single resolution with
// several producers, or an object not available at this point of the container's life. Start
// throws one of these listing every failure it found, one per line.
class ResolutionError : public std::runtime_error {
 public:
  explicit ResolutionError(const std::string& message) : std::runtime_error(message) {}
};

// The container was used against its life cycle (binding after Start, starting twice), or an
// installer or sub-context name is unknown or taken.
class BindingError : public std::runtime_error {
 public:
  explicit BindingError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace di
