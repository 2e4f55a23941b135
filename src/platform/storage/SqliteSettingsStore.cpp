#include "platform/storage/SqliteSettingsStore.hpp"

#include <sqlite3.h>

#include <stdexcept>
#include <system_error>
#include <vector>

#include "platform/log/Log.hpp"
#include "platform/numeric/SaturatingMath.hpp"
#include "platform/storage/DamagedFile.hpp"
#include "platform/storage/StorageErrors.hpp"

namespace storage {
namespace {

namespace fs = std::filesystem;

// How long a statement waits for a lock held by another connection before giving up.
constexpr int kBusyTimeoutMs = 2000;

// Stored settings are a few kilobytes; a file beyond this is not read into memory to be kept.
constexpr size_t kMaxSnapshotBytes = 64 * 1024 * 1024;

// Why opening failed, with SQLite's result code so the caller can tell a damaged file from a busy one.
class OpenFailure : public std::runtime_error {
 public:
  OpenFailure(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  int Code() const { return code_; }

 private:
  int code_;
};

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (text == nullptr) return {};
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

bool EqualsIgnoringCase(const std::string& a, const char* b) { return sqlite3_stricmp(a.c_str(), b) == 0; }

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

void SqliteSettingsStore::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqliteSettingsStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqliteSettingsStore::SqliteSettingsStore(fs::path path) : path_(std::move(path)) {
  // The file's bytes before SQLite opens it: opening a damaged file can already write to it (the
  // switch to WAL, a journal's rollback), and what is kept aside must be what was there.
  std::optional<StoredFileSnapshot> original;
  try {
    original.emplace(path_, SqliteCompanions(), kMaxSnapshotBytes);
  } catch (const FileReadError& error) {
    throw StorageError("Stored settings " + path_.string() +
                       " cannot be opened, and are left as they are: " + error.what());
  }

  try {
    Connect();
    return;
  } catch (const OpenFailure& failure) {
    Disconnect();
    if (!original->FileExisted()) {
      throw StorageError("Stored settings " + path_.string() + " cannot be created: " + failure.what());
    }
    // A lock, a read-only file or an I/O error says nothing about the settings in the file.
    if (!IsDamagedDatabase(failure.Code())) {
      throw StorageError("Stored settings " + path_.string() +
                         " cannot be opened, and are left as they are: " + failure.what());
    }
    fs::path kept;
    try {
      kept = original->KeepAsideAndRemove();
    } catch (const FileWriteError& error) {
      throw StorageError("Stored settings " + path_.string() + " cannot be used (" + failure.what() +
                         ") and cannot be kept aside: " + error.what());
    }
    logging::Error("Stored settings {} cannot be used ({}); kept it as {} and started with empty settings",
                   path_.string(), failure.what(), kept.string());
  }

  try {
    Connect();
  } catch (const OpenFailure& failure) {
    Disconnect();
    throw StorageError("Stored settings " + path_.string() + " cannot be created: " + failure.what());
  }
}

SqliteSettingsStore::~SqliteSettingsStore() = default;

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(fs::path path) {
  return std::make_unique<SqliteSettingsStore>(std::move(path));
}

void SqliteSettingsStore::Connect() {
  sqlite3* raw = nullptr;
  const int opened =
      sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  db_.reset(raw);
  if (opened != SQLITE_OK) {
    throw OpenFailure(opened, db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(opened));
  }
  // SQLite falls back to reading only when the file cannot be written; settings must be saved.
  if (sqlite3_db_readonly(db_.get(), "main") == 1) throw OpenFailure(SQLITE_READONLY, "the file is read-only");
  sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);

  // Runs a statement to its end and returns the first column of every row.
  const auto query = [this](const char* sql) {
    const Statement statement = Prepare(sql);
    std::vector<std::string> rows;
    for (;;) {
      const int stepped = sqlite3_step(statement.get());
      if (stepped == SQLITE_ROW) {
        rows.push_back(ColumnText(statement.get(), 0));
      } else if (stepped == SQLITE_DONE) {
        return rows;
      } else {
        throw OpenFailure(stepped, sqlite3_errmsg(db_.get()));
      }
    }
  };

  // The first statement reads the file header, so this is where a file that is not a database fails.
  const std::vector<std::string> mode = query("PRAGMA journal_mode=WAL");
  if (mode.size() != 1 || !EqualsIgnoringCase(mode[0], "wal")) {
    throw OpenFailure(SQLITE_ERROR, "cannot switch to WAL journal mode");
  }
  // In WAL mode a commit at this level survives the process being killed; only a power loss can take
  // back the last few commits, and never leaves the file inconsistent.
  query("PRAGMA synchronous=NORMAL");

  const std::vector<std::string> check = query("PRAGMA quick_check");
  if (check.size() != 1 || check[0] != "ok") {
    throw OpenFailure(SQLITE_CORRUPT, "quick_check: " + (check.empty() ? std::string("no answer") : check[0]));
  }

  const std::vector<std::string> kind = query("SELECT type FROM sqlite_schema WHERE name = 'settings' COLLATE NOCASE");
  if (kind.empty()) {
    query("CREATE TABLE settings(key TEXT PRIMARY KEY, type INTEGER, ivalue INTEGER, svalue TEXT)");
  } else if (kind.size() != 1 || kind[0] != "table") {
    throw OpenFailure(SQLITE_CORRUPT, "\"settings\" is a " + kind[0] + ", not a table");
  } else {
    // Each row: cid, name, type, notnull, dflt_value, pk.
    struct Column {
      const char* name;
      const char* type;
      int pk;
    };
    static constexpr Column kColumns[] = {
        {"key", "TEXT", 1}, {"type", "INTEGER", 0}, {"ivalue", "INTEGER", 0}, {"svalue", "TEXT", 0}};
    const Statement columns = Prepare("PRAGMA table_info(settings)");
    size_t count = 0;
    bool matches = true;
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(columns.get())) == SQLITE_ROW) {
      if (count < std::size(kColumns)) {
        const Column& expected = kColumns[count];
        matches = matches && EqualsIgnoringCase(ColumnText(columns.get(), 1), expected.name) &&
                  EqualsIgnoringCase(ColumnText(columns.get(), 2), expected.type) &&
                  sqlite3_column_int(columns.get(), 5) == expected.pk;
      }
      ++count;
    }
    if (stepped != SQLITE_DONE) throw OpenFailure(stepped, sqlite3_errmsg(db_.get()));
    if (!matches || count != std::size(kColumns)) {
      throw OpenFailure(SQLITE_CORRUPT, "the settings table has unexpected columns");
    }
  }

  LoadTable();

  begin_ = Prepare("BEGIN IMMEDIATE");
  commit_ = Prepare("COMMIT");
  rollback_ = Prepare("ROLLBACK");
  upsert_ = Prepare(
      "INSERT INTO settings(key, type, ivalue, svalue) VALUES(?1, ?2, ?3, ?4) "
      "ON CONFLICT(key) DO UPDATE SET type = excluded.type, ivalue = excluded.ivalue, svalue = excluded.svalue");
  remove_ = Prepare("DELETE FROM settings WHERE key = ?1");
}

void SqliteSettingsStore::Disconnect() {
  begin_.reset();
  commit_.reset();
  rollback_.reset();
  upsert_.reset();
  remove_.reset();
  db_.reset();
  saved_.clear();
}

SqliteSettingsStore::Statement SqliteSettingsStore::Prepare(const char* sql) const {
  sqlite3_stmt* raw = nullptr;
  const int prepared = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  Statement statement(raw);
  if (prepared != SQLITE_OK) throw OpenFailure(prepared, sqlite3_errmsg(db_.get()));
  return statement;
}

void SqliteSettingsStore::LoadTable() {
  const Statement rows = Prepare("SELECT key, type, ivalue, svalue FROM settings");
  int stepped = SQLITE_ROW;
  while ((stepped = sqlite3_step(rows.get())) == SQLITE_ROW) {
    // A NULL key (possible in a file written by other tools) cannot be named by any caller.
    if (sqlite3_column_type(rows.get(), 0) == SQLITE_NULL) continue;
    Value value;
    // A file written elsewhere may hold any 64-bit number in these columns; clamp rather than wrap.
    value.type = static_cast<ValueType>(numeric::ClampTo<int32_t>(sqlite3_column_int64(rows.get(), 1)));
    if (value.type == ValueType::Int) value.intValue = numeric::ClampTo<int32_t>(sqlite3_column_int64(rows.get(), 2));
    if (value.type == ValueType::String) value.stringValue = ColumnText(rows.get(), 3);
    saved_.insert_or_assign(ColumnText(rows.get(), 0), std::move(value));
  }
  if (stepped != SQLITE_DONE) throw OpenFailure(stepped, sqlite3_errmsg(db_.get()));
}

const SqliteSettingsStore::Value* SqliteSettingsStore::Find(const std::string& key) const {
  if (const auto staged = staged_.find(key); staged != staged_.end()) {
    return staged->second ? &*staged->second : nullptr;
  }
  if (const auto saved = saved_.find(key); saved != saved_.end()) return &saved->second;
  return nullptr;
}

bool SqliteSettingsStore::HasKey(const std::string& key) const { return Find(key) != nullptr; }

int32_t SqliteSettingsStore::GetInt(const std::string& key, int32_t defaultValue) const {
  const Value* value = Find(key);
  return value != nullptr && value->type == ValueType::Int ? value->intValue : defaultValue;
}

void SqliteSettingsStore::SetInt(const std::string& key, int32_t intValue) {
  staged_.insert_or_assign(key, Value{ValueType::Int, intValue, {}});
}

std::string SqliteSettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  const Value* value = Find(key);
  return value != nullptr && value->type == ValueType::String ? value->stringValue : defaultValue;
}

void SqliteSettingsStore::SetString(const std::string& key, std::string stringValue) {
  staged_.insert_or_assign(key, Value{ValueType::String, 0, std::move(stringValue)});
}

void SqliteSettingsStore::DeleteKey(const std::string& key) { staged_.insert_or_assign(key, std::nullopt); }

void SqliteSettingsStore::Save() {
  if (staged_.empty()) return;
  sqlite3* db = db_.get();

  // Runs one statement; on failure rolls the transaction back and throws with SQLite's message.
  // The staged changes are left as they are, so nothing is lost and a later Save can retry.
  const auto run = [&](sqlite3_stmt* statement) {
    const int stepped = sqlite3_step(statement);
    if (stepped == SQLITE_DONE) {
      sqlite3_reset(statement);
      return;
    }
    const std::string message = sqlite3_errmsg(db);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (sqlite3_get_autocommit(db) == 0) {
      sqlite3_step(rollback_.get());
      sqlite3_reset(rollback_.get());
    }
    throw StorageError("Saving stored settings " + path_.string() + " failed: " + message);
  };

  run(begin_.get());
  for (const auto& [key, value] : staged_) {
    if (!value) {
      BindText(remove_.get(), 1, key);
      run(remove_.get());
      continue;
    }
    sqlite3_stmt* upsert = upsert_.get();
    BindText(upsert, 1, key);
    sqlite3_bind_int(upsert, 2, static_cast<int32_t>(value->type));
    if (value->type == ValueType::Int) {
      sqlite3_bind_int(upsert, 3, value->intValue);
      sqlite3_bind_null(upsert, 4);
    } else {
      sqlite3_bind_null(upsert, 3);
      BindText(upsert, 4, value->stringValue);
    }
    run(upsert);
  }
  run(commit_.get());

  for (auto& [key, value] : staged_) {
    if (value) {
      saved_.insert_or_assign(key, std::move(*value));
    } else {
      saved_.erase(key);
    }
  }
  staged_.clear();
}

}  // namespace storage
