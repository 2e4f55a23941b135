#pragma once
// The exception kinds the game raises, one type per family, each with a fixed text.

#include "platform/engine/NotSupportedError.hpp"

#include <stdexcept>
#include <string>

namespace Common {

class ArgumentException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A required argument was missing; carries the parameter's name.
class ArgumentNullException : public ArgumentException {
 public:
  explicit ArgumentNullException(std::string paramName)
      : ArgumentException("Value cannot be null. (Parameter '" + paramName + "')"), paramName_(std::move(paramName)) {}
  const std::string& ParamName() const { return paramName_; }

 private:
  std::string paramName_;
};

class ArgumentOutOfRangeException : public ArgumentException {
 public:
  explicit ArgumentOutOfRangeException(std::string paramName, const std::string& message = {})
      : ArgumentException(message.empty() ? "Specified argument was out of the range of valid values. (Parameter '" +
                                                paramName + "')"
                                          : message),
        paramName_(std::move(paramName)) {}
  const std::string& ParamName() const { return paramName_; }

 private:
  std::string paramName_;
};

// An item with the same key was added twice.
class DuplicateKeyException : public ArgumentException {
 public:
  using ArgumentException::ArgumentException;
};

class KeyNotFoundException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class InvalidOperationException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FormatException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TimeoutException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class InvalidCastException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class NullReferenceException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  NullReferenceException() : std::runtime_error("Object reference not set to an instance of an object") {}
};

// An operation the object deliberately does not offer (restarting a routine that runs once). The
// engine raises it too, so it is the engine's type.
using NotSupportedException = engine::NotSupportedError;

}  // namespace Common
