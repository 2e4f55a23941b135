#pragma once
// What the tests of the player's stores share: a settings file in a scratch folder that can be
// reopened like a restart, a store that records every write and save, a clock set by the test,
// and a stand-in end-of-game trigger.

#include "core/utils/LocalClock.hpp"
#include "platform/rx/Rx.hpp"
#include "platform/storage/SqliteSettingsStore.hpp"
#include "platform/storage/StorageErrors.hpp"
#include "screen_flow/transitions/Services/IEndGameTriggerStream.hpp"
#include "support/ScratchFolder.hpp"

#include <fmt/format.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace stores_test {

// The SQLite store of a settings file, recording each change as "key=value" (texts quoted) and
// each save as "save", in order.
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

// "settings.db" in a folder of the test's own; Reopen closes the store and opens the file again,
// so that only what was saved is read back.
class SettingsFile {
 public:
  SettingsFile() { Reopen(); }

  void Reopen() {
    store_.reset();
    store_ = std::make_unique<RecordingSettingsStore>(folder_ / "settings.db");
  }

  RecordingSettingsStore& Store() { return *store_; }

 private:
  testing_support::ScratchFolder folder_{"velmora-stores"};
  std::unique_ptr<RecordingSettingsStore> store_;
};

struct FixedClock final : Common::Date::ILocalClock {
  Common::Date::LocalDateTime now{};
  Common::Date::LocalDateTime LocalNow() const override { return now; }
};

struct EndGameTriggerStandIn final : Transitions::IEndGameTriggerStream {
  rx::Subject<rx::Unit> subject;
  rx::Subscription Subscribe(rx::ObserverPtr<rx::Unit> observer) override {
    return subject.Subscribe(std::move(observer));
  }
  void EndGame() { subject.OnNext(rx::Unit{}); }
};

}  // namespace stores_test
