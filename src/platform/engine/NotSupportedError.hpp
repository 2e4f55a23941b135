#pragma once
// NotSupportedError: an operation the object deliberately does not offer (restarting a routine
// that runs once). The game's code knows it as Common::NotSupportedException
// (core/exceptions/Exceptions.hpp).

#include <stdexcept>
#include <string>

namespace engine {

class NotSupportedError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
