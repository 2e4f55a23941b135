#pragma once
// GameServicesStore: what the local game-services platform keeps for its player, in SQLite:
//   player(id TEXT NOT NULL)                       one row, made on first open
//   achievements(id TEXT PRIMARY KEY, percent REAL NOT NULL)
//   boards(id TEXT PRIMARY KEY, best INTEGER NOT NULL)
//
// - Progress and scores only go up: a report below what is stored leaves it unchanged, as the
//   platform keeps the best.
// - Every write is committed at once (WAL mode), so a process killed at any moment keeps every
//   report answered before.
// - A file that is not a database, is malformed or holds tables of another shape is kept aside,
//   byte for byte as it was before it was opened, under the next free name of "<path>.corrupt",
//   "<path>.corrupt.2", ... (with its -wal, -shm and -journal companions; see
//   storage/DamagedFile.hpp), logged at error level, and replaced by an empty one; when that fails
//   too, the constructor throws storage::StorageError.
// - A file that is locked by another process, read-only or cannot be read is not damaged: the
//   constructor throws storage::StorageError naming it, and the file is left as it is, so the
//   player's id and achievements are never reset by a passing condition.
// - A row without an id (possible in a file written by other tools) is damaged: the lists log it
//   and skip it.
// - Ids go to SQLite as bound parameters only. One store lives on one thread.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sdk {

class GameServicesStore {
 public:
  explicit GameServicesStore(std::filesystem::path path);
  ~GameServicesStore();
  GameServicesStore(const GameServicesStore&) = delete;
  GameServicesStore& operator=(const GameServicesStore&) = delete;

  const std::string& PlayerId() const { return playerId_; }

  std::optional<double> AchievementPercent(const std::string& id) const;
  // Stores max(stored, percent).
  void ReportProgress(const std::string& id, double percent);
  std::optional<int64_t> BoardBest(const std::string& id) const;
  // Stores max(stored, score).
  void ReportScore(const std::string& id, int64_t score);

  // Everything stored, ordered by id.
  std::vector<std::pair<std::string, double>> Achievements() const;
  std::vector<std::pair<std::string, int64_t>> Boards() const;

 private:
  void Open();
  void Close();
  void Execute(const char* sql) const;
  // The (id, value) rows of a query, ordered as it orders them; `what` names a row in the log.
  template <typename Value>
  std::vector<std::pair<std::string, Value>> Rows(const char* sql, const char* what,
                                                  Value (*read)(sqlite3_stmt*, int)) const;

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  std::string playerId_;
};

}  // namespace sdk
