/*
 * Keeps one player's id, achievement percents and best scores in an SQLite file. The constructor
 * takes a snapshot of the file, then Open connects, checks the contents and loads or makes the
 * player id; if the failure code points to damage, the snapshot is kept aside and Open runs once
 * more on a new file. Inside, SQLite errors travel as SqlFailure, which the constructor and the
 * two report methods turn into StorageError with the path. Later reads and writes share the one
 * connection in db_ and prepare a new statement per call.
 */
#include "platform/sdk/social/GameServicesStore.hpp"

#include "platform/log/Log.hpp"
#include "platform/storage/DamagedFile.hpp"
#include "platform/storage/StorageErrors.hpp"

#include <sqlite3.h>

#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <system_error>

namespace sdk {
namespace {

namespace fs = std::filesystem;

// Achievements and boards take a few kilobytes; a file beyond this is not read into memory to be kept.
constexpr size_t kMaxSnapshotBytes = 64 * 1024 * 1024;

// An open or query failure, carrying SQLite's result code and message; turned into a recovery
// (when the code says the file is damaged) or a StorageError.
class SqlFailure : public std::runtime_error {
 public:
  SqlFailure(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  int Code() const { return code_; }

 private:
  int code_;
};

// Ties a statement to its scope, so it is finalized on exceptions too, before the constructor's
// handlers close the connection.
struct Finalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

Statement Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (const int prepared = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr); prepared != SQLITE_OK) {
    // The message is copied into the exception at once, since SQLite may overwrite its buffer on
    // the next call on this connection.
    throw SqlFailure(prepared, sqlite3_errmsg(db));
  }
  return Statement(statement);
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes. Open passes a temporary string that is gone
  // before the statement is stepped, so a static binding would dangle. Parameter indexes start at
  // 1.
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void StepDone(sqlite3* db, sqlite3_stmt* statement) {
  // For statements that yield no rows: a returned row counts as a failure here just as an error
  // does.
  if (const int stepped = sqlite3_step(statement); stepped != SQLITE_DONE)
    throw SqlFailure(stepped, sqlite3_errmsg(db));
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  // The text is asked for before its length, because this call may convert the value to UTF-8 and
  // the byte count must describe the converted form.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (text == nullptr) return {};
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

std::string NewPlayerId() {
  std::random_device source;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string id = "player-";
  // Each digit carries 4 random bits, so the 16 of them give 64 bits after the prefix.
  for (int i = 0; i < 16; ++i) id += "0123456789abcdef"[digit(source)];
  return id;
}

}  // namespace

GameServicesStore::GameServicesStore(fs::path path) : path_(std::move(path)) {
  // The file's bytes before SQLite opens (and may write to) it: what is kept if it proves damaged.
  std::optional<storage::StoredFileSnapshot> original;
  try {
    original.emplace(path_, storage::SqliteCompanions(), kMaxSnapshotBytes);
  } catch (const storage::FileReadError& error) {
    throw storage::StorageError("Game services: " + path_.string() +
                                " cannot be opened, and is left as it is: " + error.what());
  }

  try {
    Open();
    return;
  } catch (const SqlFailure& failure) {
    // The connection has to let go of the file before it is moved aside, and db_ must be null
    // again for the second Open.
    Close();
    // With no file beforehand there is no player data to keep, so the failure is reported as one
    // of creation.
    if (!original->FileExisted()) {
      throw storage::StorageError("Game services: could not create " + path_.string() + ": " + failure.what());
    }
    // A lock, a read-only file or an I/O error says nothing about the player's data in the file.
    if (!storage::IsDamagedDatabase(failure.Code())) {
      throw storage::StorageError("Game services: " + path_.string() +
                                  " cannot be opened, and is left as it is: " + failure.what());
    }
    fs::path kept;
    try {
      // If this throws, the second Open is never reached, so a damaged file is not replaced unless
      // it was first kept.
      kept = original->KeepAsideAndRemove();
    } catch (const storage::FileWriteError& error) {
      throw storage::StorageError("Game services: " + path_.string() + " cannot be used (" + failure.what() +
                                  ") and cannot be kept aside: " + error.what());
    }
    logging::Error("Game services: {} could not be read ({}); it is kept as {} and a new one is made", path_.string(),
                   failure.what(), kept.string());
  }
  // The last attempt: a failure here, damage included, ends in StorageError without another
  // recovery.
  try {
    Open();
  } catch (const SqlFailure& failure) {
    // A constructor that throws does not run its destructor, so the connection must be closed by
    // hand.
    Close();
    throw storage::StorageError("Game services: could not create " + path_.string() + ": " + failure.what());
  }
}

GameServicesStore::~GameServicesStore() { Close(); }

// The checks go from the file to its contents: writable, a database, intact, right kinds of
// object, right columns, and last the player row. A throw may leave db_ open; closing it is up to
// the constructor.
void GameServicesStore::Open() {
  if (const int opened = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
      opened != SQLITE_OK) {
    // SQLite usually supplies a handle even when opening fails, and the fuller message comes from
    // it; without one, only the generic text for the code is available.
    throw SqlFailure(opened, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(opened));
  }
  // SQLite falls back to reading only when the file cannot be written; reports must be stored.
  if (sqlite3_db_readonly(db_, "main") == 1) throw SqlFailure(SQLITE_READONLY, "the file is read-only");
  // Waits up to 1000 ms for another connection's lock before a statement fails as busy; set first
  // so that it covers the statements below.
  sqlite3_busy_timeout(db_, 1000);
  // The first statement reads the file header, so this is where a file that is not a database fails.
  Execute("PRAGMA journal_mode=WAL");

  auto check = Prepare(db_, "PRAGMA quick_check");
  const int checked = sqlite3_step(check.get());
  if (checked != SQLITE_ROW) throw SqlFailure(checked, sqlite3_errmsg(db_));
  // An intact file gives the single row "ok"; otherwise the rows describe problems, and the first
  // is enough to reject the file.
  if (const std::string answer = ColumnText(check.get(), 0); answer != "ok") {
    throw SqlFailure(SQLITE_CORRUPT, "quick_check: " + answer);
  }
  // The check was stepped only once and is still active; finalizing it ends its read before the
  // schema work below.
  check.reset();

  // Something else of a table's name (a view, an index) is not a shape this store can use.
  for (const char* table : {"player", "achievements", "boards"}) {
    // SQLite matches table names without regard to case, so a view called "Player" would clash
    // with "player" and has to be found too. No row means the name is free.
    auto kind = Prepare(db_, "SELECT type FROM sqlite_schema WHERE name = ?1 COLLATE NOCASE");
    BindText(kind.get(), 1, table);
    const int stepped = sqlite3_step(kind.get());
    if (stepped == SQLITE_ROW) {
      if (const std::string type = ColumnText(kind.get(), 0); type != "table") {
        throw SqlFailure(SQLITE_CORRUPT, std::string("\"") + table + "\" is a " + type + ", not a table");
      }
    } else if (stepped != SQLITE_DONE) {
      throw SqlFailure(stepped, sqlite3_errmsg(db_));
    }
  }
  // IF NOT EXISTS leaves an existing table untouched whatever its columns are, which is why the
  // selects below test them.
  Execute("CREATE TABLE IF NOT EXISTS player(id TEXT NOT NULL)");
  Execute("CREATE TABLE IF NOT EXISTS achievements(id TEXT PRIMARY KEY, percent REAL NOT NULL)");
  Execute("CREATE TABLE IF NOT EXISTS boards(id TEXT PRIMARY KEY, best INTEGER NOT NULL)");
  // A table of the right name but another shape fails here, and the file is replaced.
  for (const char* sql : {"SELECT id FROM player LIMIT 0", "SELECT id, percent FROM achievements LIMIT 0",
                          "SELECT id, best FROM boards LIMIT 0"}) {
    try {
      // Preparing alone resolves the column names; the statement is never stepped and is finalized
      // at once.
      Prepare(db_, sql);
    } catch (const SqlFailure& failure) {
      // The low byte holds the primary result code. A missing column gives SQLITE_ERROR, which is
      // recast as corruption so that the constructor recovers; other codes, such as a lock, pass
      // on unchanged.
      if ((failure.Code() & 0xff) != SQLITE_ERROR) throw;
      throw SqlFailure(SQLITE_CORRUPT, std::string("a table has other columns: ") + failure.what());
    }
  }

  auto select = Prepare(db_, "SELECT id FROM player LIMIT 1");
  if (sqlite3_step(select.get()) == SQLITE_ROW && sqlite3_column_text(select.get(), 0) != nullptr) {
    playerId_ = ColumnText(select.get(), 0);
  }
  if (playerId_.empty()) {
    // On a new file the table has no row, so an id is drawn and inserted before Open returns, and
    // the next run reads it back.
    playerId_ = NewPlayerId();
    auto insert = Prepare(db_, "INSERT INTO player(id) VALUES (?1)");
    BindText(insert.get(), 1, playerId_);
    StepDone(db_, insert.get());
  }
}

void GameServicesStore::Close() {
  if (db_ != nullptr) sqlite3_close_v2(db_);
  // Clearing the pointer lets Close be called again, and lets Open start afresh after a failure.
  db_ = nullptr;
}

void GameServicesStore::Execute(const char* sql) const {
  char* message = nullptr;
  if (const int result = sqlite3_exec(db_, sql, nullptr, nullptr, &message); result != SQLITE_OK) {
    // The text is copied before SQLite's own buffer is released; sqlite3_free accepts null.
    std::string text = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    throw SqlFailure(result, text);
  }
}

std::optional<double> GameServicesStore::AchievementPercent(const std::string& id) const {
  auto select = Prepare(db_, "SELECT percent FROM achievements WHERE id = ?1");
  BindText(select.get(), 1, id);
  if (sqlite3_step(select.get()) != SQLITE_ROW) return std::nullopt;
  return sqlite3_column_double(select.get(), 0);
}

void GameServicesStore::ReportProgress(const std::string& id, double percent) {
  try {
    // In the update, percent is the stored value and excluded.percent the reported one: with 40
    // stored, a report of 25 leaves 40 and one of 70 stores 70. The range is not checked here;
    // DesktopSocial clamps before calling.
    auto upsert = Prepare(db_,
                          "INSERT INTO achievements(id, percent) VALUES (?1, ?2) "
                          "ON CONFLICT(id) DO UPDATE SET percent = max(percent, excluded.percent)");
    BindText(upsert.get(), 1, id);
    sqlite3_bind_double(upsert.get(), 2, percent);
    StepDone(db_, upsert.get());
  } catch (const SqlFailure& failure) {
    throw storage::StorageError("Game services: could not store achievement progress in " + path_.string() + ": " +
                                failure.what());
  }
}

std::optional<int64_t> GameServicesStore::BoardBest(const std::string& id) const {
  auto select = Prepare(db_, "SELECT best FROM boards WHERE id = ?1");
  BindText(select.get(), 1, id);
  if (sqlite3_step(select.get()) != SQLITE_ROW) return std::nullopt;
  return static_cast<int64_t>(sqlite3_column_int64(select.get(), 0));
}

void GameServicesStore::ReportScore(const std::string& id, int64_t score) {
  try {
    // A higher score counts as better on every board: with 1200 stored, 900 changes nothing. The
    // first report is inserted as it comes, even when negative.
    auto upsert = Prepare(db_,
                          "INSERT INTO boards(id, best) VALUES (?1, ?2) "
                          "ON CONFLICT(id) DO UPDATE SET best = max(best, excluded.best)");
    BindText(upsert.get(), 1, id);
    sqlite3_bind_int64(upsert.get(), 2, score);
    StepDone(db_, upsert.get());
  } catch (const SqlFailure& failure) {
    throw storage::StorageError("Game services: could not store a score in " + path_.string() + ": " + failure.what());
  }
}

template <typename Value>
std::vector<std::pair<std::string, Value>> GameServicesStore::Rows(const char* sql, const char* what,
                                                                   Value (*read)(sqlite3_stmt*, int)) const {
  std::vector<std::pair<std::string, Value>> rows;
  auto select = Prepare(db_, sql);
  int stepped = SQLITE_ROW;
  while ((stepped = sqlite3_step(select.get())) == SQLITE_ROW) {
    // A file written by another tool may hold a row without an id, which nothing can name.
    if (sqlite3_column_type(select.get(), 0) == SQLITE_NULL) {
      // SQLite allows NULL in a TEXT PRIMARY KEY column that is not also declared NOT NULL, so
      // this table's own schema does not rule out such a row.
      logging::Error("Game services: {} holds {} without an id; the row is damaged and skipped", path_.string(), what);
      continue;
    }
    rows.emplace_back(ColumnText(select.get(), 0), read(select.get(), 1));
  }
  // The loop also ends on an error; the rows read up to then are still returned, so the list may
  // be partial.
  if (stepped != SQLITE_DONE) {
    logging::Error("Game services: reading {} from {} stopped: {}", what, path_.string(), sqlite3_errmsg(db_));
  }
  return rows;
}

std::vector<std::pair<std::string, double>> GameServicesStore::Achievements() const {
  return Rows<double>("SELECT id, percent FROM achievements ORDER BY id", "an achievement", &sqlite3_column_double);
}

std::vector<std::pair<std::string, int64_t>> GameServicesStore::Boards() const {
  // SQLite's 64-bit type may differ from int64_t on some platforms, and function pointers do not
  // convert between the two. A lambda without captures becomes the plain pointer Rows expects.
  return Rows<int64_t>("SELECT id, best FROM boards ORDER BY id", "a board",
                       [](sqlite3_stmt* statement, int column) -> int64_t {
                         return static_cast<int64_t>(sqlite3_column_int64(statement, column));
                       });
}

}  // namespace sdk
