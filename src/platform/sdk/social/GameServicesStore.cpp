#include "platform/sdk/social/GameServicesStore.hpp"

#include "platform/log/Log.hpp"
#include "platform/storage/StorageErrors.hpp"

#include <sqlite3.h>

#include <memory>
#include <random>
#include <stdexcept>
#include <system_error>

namespace sdk {
namespace {

// An open or query failure, carrying SQLite's message; turned into a recovery or StorageError.
class SqlFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Finalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

Statement Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
    throw SqlFailure(sqlite3_errmsg(db));
  }
  return Statement(statement);
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void StepDone(sqlite3* db, sqlite3_stmt* statement) {
  if (sqlite3_step(statement) != SQLITE_DONE) throw SqlFailure(sqlite3_errmsg(db));
}

std::string NewPlayerId() {
  std::random_device source;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string id = "player-";
  for (int i = 0; i < 16; ++i) id += "0123456789abcdef"[digit(source)];
  return id;
}

}  // namespace

GameServicesStore::GameServicesStore(std::filesystem::path path) : path_(std::move(path)) {
  try {
    Open();
    return;
  } catch (const SqlFailure& failure) {
    Close();
    logging::Error("Game services: {} could not be read ({}); it is kept as {}.corrupt and a new one is made",
                   path_.string(), failure.what(), path_.string());
  }
  std::error_code ignored;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    auto from = path_;
    from += suffix;
    auto to = path_;
    to += std::string(".corrupt") + suffix;
    std::filesystem::remove(to, ignored);
    std::filesystem::rename(from, to, ignored);
  }
  try {
    Open();
  } catch (const SqlFailure& failure) {
    Close();
    throw storage::StorageError("Game services: could not create " + path_.string() + ": " + failure.what());
  }
}

GameServicesStore::~GameServicesStore() { Close(); }

void GameServicesStore::Open() {
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    throw SqlFailure(db_ ? sqlite3_errmsg(db_) : "out of memory");
  }
  sqlite3_busy_timeout(db_, 1000);
  Execute("PRAGMA journal_mode=WAL");
  Execute("CREATE TABLE IF NOT EXISTS player(id TEXT NOT NULL)");
  Execute("CREATE TABLE IF NOT EXISTS achievements(id TEXT PRIMARY KEY, percent REAL NOT NULL)");
  Execute("CREATE TABLE IF NOT EXISTS boards(id TEXT PRIMARY KEY, best INTEGER NOT NULL)");
  // A table of the right name but another shape fails here, and the file is replaced.
  Prepare(db_, "SELECT id, percent FROM achievements LIMIT 0");
  Prepare(db_, "SELECT id, best FROM boards LIMIT 0");

  auto select = Prepare(db_, "SELECT id FROM player LIMIT 1");
  if (sqlite3_step(select.get()) == SQLITE_ROW && sqlite3_column_text(select.get(), 0) != nullptr) {
    playerId_ = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
  }
  if (playerId_.empty()) {
    playerId_ = NewPlayerId();
    auto insert = Prepare(db_, "INSERT INTO player(id) VALUES (?1)");
    BindText(insert.get(), 1, playerId_);
    StepDone(db_, insert.get());
  }
}

void GameServicesStore::Close() {
  if (db_ != nullptr) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void GameServicesStore::Execute(const char* sql) const {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    std::string text = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    throw SqlFailure(text);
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

std::vector<std::pair<std::string, double>> GameServicesStore::Achievements() const {
  std::vector<std::pair<std::string, double>> rows;
  auto select = Prepare(db_, "SELECT id, percent FROM achievements ORDER BY id");
  while (sqlite3_step(select.get()) == SQLITE_ROW) {
    rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0)),
                      sqlite3_column_double(select.get(), 1));
  }
  return rows;
}

std::vector<std::pair<std::string, int64_t>> GameServicesStore::Boards() const {
  std::vector<std::pair<std::string, int64_t>> rows;
  auto select = Prepare(db_, "SELECT id, best FROM boards ORDER BY id");
  while (sqlite3_step(select.get()) == SQLITE_ROW) {
    rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0)),
                      static_cast<int64_t>(sqlite3_column_int64(select.get(), 1)));
  }
  return rows;
}

}  // namespace sdk
