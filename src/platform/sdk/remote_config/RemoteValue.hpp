#pragma once
// The values of the remote-configuration service.
//
// RemoteValue is what a default or a fetched entry holds: a bool, a 64-bit integer, a double or
// a text. ConfigValue is what a read returns: the entry (if any), where it came from, and its
// reading as each kind. A key without a value reads as the empty text, 0, 0.0 and false.
//
// Readings across kinds keep the value where it has one in the other kind and give nothing
// (the Try... forms) otherwise — the As... forms then give 0 / 0.0 / false / "":
//   integer -> double: the same number;  double -> integer: only a whole number in range;
//   text -> integer / double: the whole text as a decimal number;
//   text -> bool: "true", "yes", "on", "1" / "false", "no", "off", "0", "" (any letter case);
//   integer -> bool: 1 / 0;  bool -> text: "true" / "false";  bool -> number: nothing;
//   number -> text: its decimal form (the shortest that reads back as the same double).

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace sdk {

using RemoteValue = std::variant<bool, int64_t, double, std::string>;
// Key -> value in the order given.
using RemoteValues = std::vector<std::pair<std::string, RemoteValue>>;

enum class ConfigValueSource : int32_t {
  None = 0,     // no value for the key
  Default = 1,  // a default set in code
  Remote = 2,   // fetched and activated
};

class ConfigValue {
 public:
  ConfigValue() = default;
  ConfigValue(RemoteValue value, ConfigValueSource source) : value_(std::move(value)), source_(source) {}

  ConfigValueSource Source() const { return source_; }
  bool HasValue() const { return value_.has_value(); }
  const std::optional<RemoteValue>& Raw() const { return value_; }

  std::optional<std::string> TryString() const;
  std::optional<int64_t> TryLong() const;
  std::optional<double> TryDouble() const;
  std::optional<bool> TryBool() const;

  std::string AsString() const { return TryString().value_or(std::string()); }
  int64_t AsLong() const { return TryLong().value_or(0); }
  double AsDouble() const { return TryDouble().value_or(0.0); }
  bool AsBool() const { return TryBool().value_or(false); }

 private:
  std::optional<RemoteValue> value_;
  ConfigValueSource source_ = ConfigValueSource::None;
};

}  // namespace sdk
