#pragma once
// Stored settings in one SQLite table:
//   settings(key TEXT PRIMARY KEY, type INTEGER, ivalue INTEGER, svalue TEXT)
//
// What this store promises:
// - The whole table is read into memory when the store opens; reads never touch SQLite.
// - Save() writes every staged change in one transaction, and does nothing when nothing is staged.
//   The file is in WAL mode, so a process killed at any moment leaves the last committed save.
// - A file that is not a database, is malformed, or whose settings table has another shape is
//   kept aside, byte for byte as it was before it was opened, under the next free name of
//   "<path>.corrupt", "<path>.corrupt.2", ... (with its -wal, -shm and -journal companions; see
//   DamagedFile.hpp), logged at error level, and replaced by an empty database. Opening throws
//   StorageError when that empty one cannot be made either.
// - A file that is locked by another process, read-only or cannot be read is not damaged: opening
//   throws StorageError naming the file, and the file is left as it is.
// - Keys and values go to SQLite as bound parameters only, so they may hold any bytes.
// - One store lives on one thread.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/storage/ISettingsStore.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace storage {

class SqliteSettingsStore final : public ISettingsStore {
 public:
  // Opens (or creates) the settings database at `path`; see above for what happens to a bad file.
  explicit SqliteSettingsStore(std::filesystem::path path);
  ~SqliteSettingsStore() override;

  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  static std::unique_ptr<SqliteSettingsStore> Open(std::filesystem::path path);

  bool HasKey(const std::string& key) const override;
  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
  void SetInt(const std::string& key, int32_t value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
  void SetString(const std::string& key, std::string value) override;
  void DeleteKey(const std::string& key) override;
  void Save() override;

 private:
  // The `type` column. Any other number read from a file is kept but matches neither getter.
  enum class ValueType : int32_t { Int = 1, String = 2 };

  struct Value {
    ValueType type = ValueType::Int;
    int32_t intValue = 0;
    std::string stringValue;
  };

  struct DatabaseCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

  // Opens the file, checks it, loads the table and prepares the statements. Throws OpenFailure
  // (local to the source) with SQLite's code and message when any step fails.
  void Connect();
  void Disconnect();
  Statement Prepare(const char* sql) const;
  void LoadTable();
  // The value a read sees: the staged one when there is one (nullptr for a staged delete), else the saved one.
  const Value* Find(const std::string& key) const;

  std::filesystem::path path_;
  Database db_;
  Statement begin_;
  Statement commit_;
  Statement rollback_;
  Statement upsert_;
  Statement remove_;
  std::unordered_map<std::string, Value> saved_;
  // A key mapped to nullopt is a staged delete.
  std::unordered_map<std::string, std::optional<Value>> staged_;
};

}  // namespace storage
