#pragma once
// Stored settings: a small key/value store of ints and strings that survives restarts.
//
// Changes are staged: Set* and DeleteKey take effect for reads at once but reach the disk only
// on Save(), which writes every staged change together or none of them. A key holds one type at
// a time; reading it as the other type gives the default.

#include <cstdint>
#include <string>

namespace storage {

class ISettingsStore {
 public:
  virtual ~ISettingsStore() = default;

  virtual bool HasKey(const std::string& key) const = 0;

  virtual int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const = 0;
  virtual void SetInt(const std::string& key, int32_t value) = 0;

  virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
  virtual void SetString(const std::string& key, std::string value) = 0;

  virtual void DeleteKey(const std::string& key) = 0;

  // Writes every staged change in one go. Throws StorageError when that fails; the changes then
  // stay staged, so a later Save can try again.
  virtual void Save() = 0;
};

}  // namespace storage
