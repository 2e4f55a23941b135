#pragma once
// The SQLite store of a settings file that records each change as "key=value" (texts quoted),
// each deletion as "delete key" and each save as "save", in order; its saves can be made to fail
// as a full or failing disk would.

#include "platform/storage/ISettingsStore.hpp"
#include "platform/storage/SqliteSettingsStore.hpp"
#include "platform/storage/StorageErrors.hpp"

#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

class RecordingSettingsStore final : public storage::ISettingsStore {
 public:
  explicit RecordingSettingsStore(const std::filesystem::path& file) : inner_(file) {}

  bool HasKey(const std::string& key) const override { return inner_.HasKey(key); }
  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override {
    return inner_.GetInt(key, defaultValue);
  }
  void SetInt(const std::string& key, int32_t value) override {
    operations.push_back(fmt::format("{}={}", key, value));
    inner_.SetInt(key, value);
  }
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override {
    return inner_.GetString(key, defaultValue);
  }
  void SetString(const std::string& key, std::string value) override {
    operations.push_back(fmt::format("{}=\"{}\"", key, value));
    inner_.SetString(key, std::move(value));
  }
  void DeleteKey(const std::string& key) override {
    operations.push_back("delete " + key);
    inner_.DeleteKey(key);
  }
  void Save() override {
    operations.push_back("save");
    if (failSaves) throw storage::StorageError("settings.db: disk I/O error");
    inner_.Save();
  }

  // Writes and saves without recording them: the state a test starts from.
  void Prepare(const std::string& key, int32_t value) {
    inner_.SetInt(key, value);
    inner_.Save();
  }
  void Prepare(const std::string& key, const std::string& value) {
    inner_.SetString(key, value);
    inner_.Save();
  }

  // The values written under `key` since the operations were last cleared, in order.
  std::vector<std::string> WritesOf(const std::string& key) const {
    std::vector<std::string> values;
    const std::string prefix = key + "=";
    for (const auto& operation : operations)
      if (operation.rfind(prefix, 0) == 0) values.push_back(operation.substr(prefix.size()));
    return values;
  }

  std::vector<std::string> operations;
  // While set, Save fails as a full or failing disk would, before anything is written.
  bool failSaves = false;

 private:
  storage::SqliteSettingsStore inner_;
};

}  // namespace testing_support
