#pragma once
// The errors of the configuration assets beyond the common kinds. Like every text of these
// assets, they name files, locations, keys and assets, never a value.

#include "core/exceptions/Exceptions.hpp"

#include <string>

namespace Common::Configuration::Assets {

// A configuration file (the asset or an override file) that cannot be used:
// "<file>: <JSON location>: <what is wrong>".
class ConfigAssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A read that would never end: a text whose references lead back to a key being substituted,
// or a switch or union that contains itself.
class ConfigCycleException : public InvalidOperationException {
 public:
  using InvalidOperationException::InvalidOperationException;
};

// Standard lookup texts, shared by the three kinds.
inline std::string KeyNotFoundText(const std::string& key) {
  return "The given key '" + key + "' was not present in the dictionary.";
}
inline std::string DuplicateKeyText(const std::string& key) {
  return "An item with the same key has already been added. Key: " + key;
}

}  // namespace Common::Configuration::Assets
