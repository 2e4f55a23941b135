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
// - A file that cannot be opened or is not such a database is moved aside as "<path>.corrupt",
//   logged at error level, and replaced by an empty one; when that fails too, the constructor
//   throws storage::StorageError.
// - Ids go to SQLite as bound parameters only. One store lives on one thread.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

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

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  std::string playerId_;
};

}  // namespace sdk
