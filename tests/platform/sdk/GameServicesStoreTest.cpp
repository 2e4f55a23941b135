// What the game services store does with a file it cannot use: real damage is kept aside as it
// was and replaced; a lock, a read-only file or a file that cannot be opened is an error that
// leaves the player's id and achievements where they are; damaged rows are skipped.
#include "platform/sdk/social/GameServicesStore.hpp"

#include "platform/storage/StorageErrors.hpp"
#include "support/RecordingLogSink.hpp"
#include "support/ScratchFolder.hpp"
#include "support/Unprivileged.hpp"

#include "support/StoredFileConditions.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace sdk {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened gives an empty
// string.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Works on the file through a connection of its own, past the store, and creates the file if it is
// absent. The text may hold several statements separated by semicolons.
void ExecSql(const fs::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  char* error = nullptr;
  const int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // Copied before sqlite3_free releases SQLite's buffer, as the exception below still needs the
  // text.
  const std::string message = error != nullptr ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  // Thrown only after the message is freed and the connection closed, so a failing statement
  // leaves no open handle on the file.
  if (result != SQLITE_OK) throw std::runtime_error(message);
}

// A store file in rollback-journal mode (as another tool may leave it) with a player and progress.
void WriteSoundFile(const fs::path& path) {
  // The id and the 40 percent are read back by the test of locked and read-only files, so they
  // must change together.
  ExecSql(path,
          "CREATE TABLE player(id TEXT NOT NULL); INSERT INTO player VALUES('player-0123456789abcdef');"
          "CREATE TABLE achievements(id TEXT PRIMARY KEY, percent REAL NOT NULL);"
          "INSERT INTO achievements VALUES('achievement_a', 40);"
          "CREATE TABLE boards(id TEXT PRIMARY KEY, best INTEGER NOT NULL); INSERT INTO boards VALUES('board_a', 9)");
}

// Whatever the damage, the store has to open, work at once on a fresh file, and keep the old bytes
// under another name.
TEST(GameServicesStoreTest, ADamagedFileIsKeptAsItWasUnderTheNextFreeNameAndReplaced) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
    // A part of the text the logged error must contain, which proves that the damage was found by
    // the intended check.
    const char* reason;
  };
  // The damage gets harder to see from case to case: no database at all, a sound database with a
  // view where a table belongs, a table with other columns, and a schema that reads well over a
  // broken page.
  const std::vector<Case> cases = {
      {"text", [](const fs::path& path) { std::ofstream(path) << std::string(600, 'x'); }, "not a database"},
      {"a view in place of a table",
       [](const fs::path& path) {
         ExecSql(path, "CREATE TABLE t(id TEXT, percent REAL); CREATE VIEW achievements AS SELECT * FROM t");
       },
       "not a table"},
      {"a table of other columns",
       [](const fs::path& path) { ExecSql(path, "CREATE TABLE boards(name TEXT, score INTEGER)"); }, "other columns"},
      {"a damaged page",
       [](const fs::path& path) {
         // One transaction around the rows spares a commit for each of the 300 inserts.
         std::string sql = "BEGIN; CREATE TABLE achievements(id TEXT PRIMARY KEY, percent REAL NOT NULL);";
         // Each id is over 100 characters long, so 300 rows take more than 30,000 bytes. With
         // pages of 4096 bytes that is well beyond the third page, which is the one overwritten
         // below.
         for (int i = 0; i < 300; ++i)
           sql +=
               "INSERT INTO achievements VALUES('achievement_" + std::to_string(i) + std::string(100, 'a') + "', 1);";
         ExecSql(path, sql + "COMMIT;");
         std::string bytes = ReadBytes(path);
         // Overwrites bytes 8192 to 12287, the third page. The first page, with the file header
         // and the schema, stays intact, and the length does not change.
         bytes.replace(2 * 4096, 4096, std::string(4096, '\x5a'));
         std::ofstream(path, std::ios::binary) << bytes;
       },
       "quick_check"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testing_support::ScratchFolder folder;
    const fs::path path = folder / "game_services.db";
    c.damage(path);
    // Taken before the store opens the file, as the path holds the replacement afterwards.
    const std::string damaged = ReadBytes(path);
    // Occupies the first name for a kept copy, so the store must move on to ".corrupt.2" and may
    // not overwrite this one.
    folder.Write("game_services.db.corrupt", "an older damaged file");
    const testing_support::RecordingLogSink log;

    std::string player;
    {
      // The inner block closes the store before its files are read and opened again.
      GameServicesStore store(path);
      player = store.PlayerId();
      EXPECT_TRUE(store.Achievements().empty());
      store.ReportScore("board_a", 5);
    }

    EXPECT_EQ(ReadBytes(folder / "game_services.db.corrupt"), "an older damaged file");
    // Compared inside EXPECT_TRUE so that a failure does not print the whole binary content.
    EXPECT_TRUE(ReadBytes(folder / "game_services.db.corrupt.2") == damaged) << "the kept copy is not the original";
    const auto errors = log.Texts(logging::Level::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path.string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("game_services.db.corrupt.2"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];

    // The replacement has to be a lasting, sound file: the new player and the score of 5 are still
    // there, and the error count stays at 1.
    const GameServicesStore reopened(path);
    EXPECT_EQ(reopened.PlayerId(), player);
    EXPECT_EQ(reopened.BoardBest("board_a"), 5);
    EXPECT_EQ(log.Count(logging::Level::Error), 1u);
  }
}

// These conditions can pass, so replacing the file would throw away good progress. The constructor
// must throw instead and neither move nor change anything.
TEST(GameServicesStoreTest, ALockedReadOnlyOrUnopenableFileIsAnErrorNamingItAndIsLeftAsItIs) {
  struct Case {
    const char* name;
    // Makes the condition; what it returns is held while the store opens, and released after.
    std::function<std::shared_ptr<void>(const fs::path&)> prepare;
    bool unprivileged;  // opened without root's rights, which ignore a read-only mode
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"locked by another process",
       [](const fs::path& path) -> std::shared_ptr<void> {
         WriteSoundFile(path);
         // The returned pointer owns the lock. Its void type lets a case hand back whatever it
         // must hold, or null if there is nothing to hold.
         return testing_support::HoldExclusiveLock(path);
       },
       false, "locked"},
      {"read-only file",
       [](const fs::path& path) -> std::shared_ptr<void> {
         // Written first, since the file takes no more writes once it is read-only.
         WriteSoundFile(path);
         testing_support::MakeReadOnly(path);
         return nullptr;
       },
       true, "read-only"},
      {"a folder in its place",
       [](const fs::path& path) -> std::shared_ptr<void> {
         fs::create_directory(path);
         return nullptr;
       },
       false, "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testing_support::ScratchFolder folder;
    const fs::path path = folder / "game_services.db";
    std::shared_ptr<void> held = c.prepare(path);
    const bool isFile = fs::is_regular_file(path);
    const std::string before = isFile ? ReadBytes(path) : "";

    // The outcome is a number, so it comes back the same way from RunUnprivileged as from a direct
    // call.
    const auto open = [&]() -> int {
      try {
        GameServicesStore store(path);
        return 1;
      } catch (const storage::StorageError& error) {
        const std::string message = error.what();
        if (message.find(path.string()) == std::string::npos) return 2;
        if (message.find(c.reason) == std::string::npos) return 3;
        return 0;
      }
    };
    const int result = c.unprivileged ? testing_support::RunUnprivileged(open) : open();
    EXPECT_EQ(result, 0) << "1: opened, 2: the error does not name the file, 3: nor say why";
    // The lock has to go before the bytes are read and the store is opened again below.
    held.reset();

    EXPECT_FALSE(fs::exists(folder / "game_services.db.corrupt"));
    // A folder has no bytes to compare and no player to read back, so this case ends here.
    if (!isFile) {
      EXPECT_TRUE(fs::is_directory(path));
      continue;
    }
    EXPECT_TRUE(ReadBytes(path) == before) << "the file was changed";
    // Once the condition has passed, the player and the progress are still there.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    const GameServicesStore store(path);
    EXPECT_EQ(store.PlayerId(), "player-0123456789abcdef");
    EXPECT_EQ(store.AchievementPercent("achievement_a"), 40.0);
  }
}

TEST(GameServicesStoreTest, RowsWithoutAnIdAreLoggedAndSkipped) {
  const testing_support::ScratchFolder folder;
  const fs::path path = folder / "game_services.db";
  {
    GameServicesStore store(path);
    store.ReportProgress("achievement_b", 20);
    store.ReportScore("board_b", 7);
  }
  // A text primary key may hold NULL; a file written by another tool can have such rows.
  ExecSql(path,
          "INSERT INTO achievements VALUES(NULL, 50); INSERT INTO achievements VALUES('achievement_a', 10);"
          "INSERT INTO boards VALUES(NULL, 3); INSERT INTO boards VALUES(NULL, 4)");
  // Set up after the rows are written, so the errors counted below come from the store opened
  // next. SQLite treats NULL keys as distinct, which is why two boards without an id can stand
  // side by side.
  const testing_support::RecordingLogSink log;
  const GameServicesStore store(path);

  // The list is in order of id: achievement_a was inserted last and still comes first.
  EXPECT_EQ(store.Achievements(),
            (std::vector<std::pair<std::string, double>>{{"achievement_a", 10.0}, {"achievement_b", 20.0}}));
  EXPECT_EQ(store.Boards(), (std::vector<std::pair<std::string, int64_t>>{{"board_b", 7}}));
  // One error for each bad row: one achievement and two boards.
  EXPECT_EQ(log.Count(logging::Level::Error), 3u);
  EXPECT_TRUE(log.Contains(logging::Level::Error, path.string()));
}

}  // namespace
}  // namespace sdk
