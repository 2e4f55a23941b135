#pragma once
// Reads of the remote-configuration values by key. Every read decides anew whether the fetched
// values apply: only while the remote "target_application_version" names a version at least as
// high as the running app's; otherwise the read answers the in-code default.

#include <cstdint>
#include <string>
#include <string_view>

namespace PluginsAdditions::FirebaseAdditions::RemoteConfig {

class IConfigValuesService {
 public:
  virtual ~IConfigValuesService() = default;

  virtual std::string GetStringValue(std::string_view key) = 0;
  virtual int64_t GetLongValue(std::string_view key) = 0;
  // The 64-bit value narrowed to 32 bits.
  virtual int32_t GetIntValue(std::string_view key) = 0;
  virtual double GetDoubleValue(std::string_view key) = 0;
  virtual bool GetBoolValue(std::string_view key) = 0;
  // A 32-bit hash of the value record read for the key.
  virtual int32_t GetHashCode(std::string_view key) = 0;
  // Installs the in-code defaults, first into the default namespace, then into the
  // defaults-only namespace.
  virtual void InitializeDefaultValue() = 0;
};

}  // namespace PluginsAdditions::FirebaseAdditions::RemoteConfig
