// What happens to stored settings when the file is damaged, cannot be made, or the process dies
// in the middle of a save.
#include "support/StoredFileConditions.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "StorageTestSupport.hpp"
#include "platform/storage/SqliteSettingsStore.hpp"
#include "platform/storage/StorageErrors.hpp"
#include "support/RecordingLogSink.hpp"
#include "support/Unprivileged.hpp"

namespace storage {
namespace {

namespace fs = std::filesystem;
using test::TemporaryFolder;

void ExecSql(const fs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  char* error = nullptr;
  const int result = sqlite3_exec(db, sql, nullptr, nullptr, &error);
  const std::string message = error != nullptr ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  if (result != SQLITE_OK) throw std::runtime_error(message);
}

std::string Junk(size_t size) {
  std::mt19937 random(7);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

TEST(SqliteSettingsStoreRecoveryTest, ADamagedFileIsKeptAsideAsItWasUnderTheNextFreeNameAndReplacedByAnEmptyStore) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
    const char* reason;  // part of SQLite's or the store's explanation, expected in the log line
  };
  const std::vector<Case> cases = {
      {"garbage bytes", [](const fs::path& path) { test::WriteBytes(path, Junk(8192)); }, "not a database"},
      {"truncated database",
       [](const fs::path& path) {
         {
           SqliteSettingsStore store(path);
           for (int i = 0; i < 2000; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
           store.Save();
         }
         fs::resize_file(path, fs::file_size(path) / 2);
       },
       "malformed"},
      {"rollback-journal database with a damaged page",
       [](const fs::path& path) {
         // A file that another tool left in rollback-journal mode: opening it for use switches it to
         // WAL, which writes to it, so what is kept must be read before it is opened.
         std::string sql =
             "BEGIN; CREATE TABLE settings(key TEXT PRIMARY KEY, type INTEGER, ivalue INTEGER, svalue TEXT);";
         for (int i = 0; i < 300; ++i) {
           sql +=
               "INSERT INTO settings VALUES('key" + std::to_string(i) + "', 2, NULL, '" + std::string(200, 'v') + "');";
         }
         ExecSql(path, (sql + "COMMIT;").c_str());
         std::string bytes = test::ReadBytes(path);
         // Page 3 of 4096 bytes holds rows; make it garbage, leaving the header and schema alone.
         const std::string junk = Junk(4096);
         bytes.replace(2 * 4096, 4096, junk);
         test::WriteBytes(path, bytes);
       },
       "quick_check"},
      {"settings table with other columns",
       [](const fs::path& path) {
         ExecSql(path, "CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT); INSERT INTO settings VALUES('a','b')");
       },
       "unexpected columns"},
      {"settings key that is not the primary key",
       [](const fs::path& path) {
         ExecSql(path, "CREATE TABLE settings(key TEXT, type INTEGER, ivalue INTEGER, svalue TEXT)");
       },
       "unexpected columns"},
      {"settings columns of other types",
       [](const fs::path& path) {
         ExecSql(path, "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, ivalue REAL, svalue BLOB)");
       },
       "unexpected columns"},
      {"settings is a view",
       [](const fs::path& path) {
         ExecSql(path,
                 "CREATE TABLE t(key TEXT PRIMARY KEY, type INTEGER, ivalue INTEGER, svalue TEXT);"
                 "CREATE VIEW settings AS SELECT * FROM t");
       },
       "not a table"},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryFolder folder;
    const fs::path path = folder / "settings.db";
    const fs::path older = folder / "settings.db.corrupt";
    const fs::path kept = folder / "settings.db.corrupt.2";
    c.damage(path);
    const std::string damaged = test::ReadBytes(path);
    // A log left beside the damaged file must not be replayed into the new one.
    test::WriteBytes(folder / "settings.db-wal", "a stale write-ahead log");
    // A copy kept from an earlier damaged file stays as it is.
    test::WriteBytes(older, "an older damaged file");

    const testing_support::RecordingLogSink log;
    {
      SqliteSettingsStore store(path);
      EXPECT_FALSE(store.HasKey("a"));
      EXPECT_FALSE(store.HasKey("key1"));
      store.SetInt("fresh", 1);
      store.Save();
    }

    EXPECT_TRUE(test::ReadBytes(kept) == damaged) << "the kept copy is not the damaged file as it was";
    EXPECT_EQ(test::ReadBytes(folder / "settings.db.corrupt.2-wal"), "a stale write-ahead log");
    EXPECT_EQ(test::ReadBytes(older), "an older damaged file");
    const auto errors = log.Texts(logging::Level::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path.string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(kept.string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];

    // The replacement is a sound store: it reopens with what was saved and without complaint.
    SqliteSettingsStore reopened(path);
    EXPECT_EQ(reopened.GetInt("fresh"), 1);
    EXPECT_EQ(log.Count(logging::Level::Error), 1u);
    EXPECT_TRUE(test::ReadBytes(kept) == damaged);
  }
}

TEST(SqliteSettingsStoreRecoveryTest, EachLaterDamagedFileGetsACopyOfItsOwn) {
  TemporaryFolder folder;
  const fs::path path = folder / "settings.db";
  std::vector<std::string> damaged;
  for (int i = 0; i < 3; ++i) {
    damaged.push_back("damaged file " + std::to_string(i) + " " + Junk(4096));
    test::WriteBytes(path, damaged.back());
    SqliteSettingsStore store(path);
  }
  EXPECT_TRUE(test::ReadBytes(folder / "settings.db.corrupt") == damaged[0]);
  EXPECT_TRUE(test::ReadBytes(folder / "settings.db.corrupt.2") == damaged[1]);
  EXPECT_TRUE(test::ReadBytes(folder / "settings.db.corrupt.3") == damaged[2]);
}

// A lock, a read-only file or a file that cannot be opened says nothing about the settings in it:
// moving it aside would throw the player's settings away for a passing condition.
TEST(SqliteSettingsStoreRecoveryTest, ALockedReadOnlyOrUnopenableFileIsAnErrorNamingItAndIsLeftAsItIs) {
  struct Case {
    const char* name;
    // Makes the condition; what it returns is held while the store opens.
    std::function<std::shared_ptr<void>(const fs::path&)> prepare;
    bool unprivileged;  // opened without root's rights, which ignore a read-only mode
    const char* reason;
  };
  const auto validFile = [](const fs::path& path) {
    ExecSql(path,
            "CREATE TABLE settings(key TEXT PRIMARY KEY, type INTEGER, ivalue INTEGER, svalue TEXT);"
            "INSERT INTO settings VALUES('volume', 1, 7, NULL)");
  };
  const std::vector<Case> cases = {
      {"locked by another process",
       [&](const fs::path& path) -> std::shared_ptr<void> {
         validFile(path);
         return testing_support::HoldExclusiveLock(path);
       },
       false, "locked"},
      {"read-only file",
       [&](const fs::path& path) -> std::shared_ptr<void> {
         validFile(path);
         testing_support::MakeReadOnly(path);
         return nullptr;
       },
       true, "read-only"},
      {"a folder in its place",
       [&](const fs::path& path) -> std::shared_ptr<void> {
         fs::create_directory(path);
         test::WriteBytes(path / "inside", "kept");
         return nullptr;
       },
       false, "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryFolder folder;
    const fs::path path = folder / "settings.db";
    const std::shared_ptr<void> held = c.prepare(path);
    const bool isFile = fs::is_regular_file(path);
    const std::string before = isFile ? test::ReadBytes(path) : "";

    const auto open = [&]() -> int {
      try {
        SqliteSettingsStore store(path);
        return 1;
      } catch (const StorageError& error) {
        const std::string message = error.what();
        if (message.find(path.string()) == std::string::npos) return 2;
        if (message.find(c.reason) == std::string::npos) return 3;
        return 0;
      }
    };
    const int result = c.unprivileged ? testing_support::RunUnprivileged(open) : open();
    EXPECT_EQ(result, 0) << "1: opened, 2: the error does not name the file, 3: nor say why";

    EXPECT_FALSE(fs::exists(folder / "settings.db.corrupt"));
    if (isFile) {
      EXPECT_TRUE(test::ReadBytes(path) == before) << "the file was changed";
    } else {
      EXPECT_EQ(test::ReadBytes(path / "inside"), "kept");
    }
  }
}

TEST(SqliteSettingsStoreRecoveryTest, OpeningThrowsWhenNoDatabaseCanBeCreated) {
  TemporaryFolder folder;
  test::WriteBytes(folder / "plain-file", "x");
  const std::vector<fs::path> paths = {folder / "missing" / "settings.db", folder / "plain-file" / "settings.db"};
  for (const fs::path& path : paths) {
    try {
      SqliteSettingsStore store(path);
      ADD_FAILURE() << "opened " << path;
    } catch (const StorageError& error) {
      EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
    }
  }
}

// Every batch writes the same number into every key, flips "even" on and off, and records itself in
// "batch" and "label", so a file holding parts of two batches is easy to recognise.
constexpr int kKeysPerBatch = 200;

[[noreturn]] void SaveBatchesUntilKilled(const fs::path& path, int reportFd) {
  SqliteSettingsStore store(path);
  int32_t batch = store.GetInt("batch");
  for (;;) {
    ++batch;
    for (int i = 0; i < kKeysPerBatch; ++i) store.SetInt("key" + std::to_string(i), batch);
    store.SetString("label", "batch " + std::to_string(batch));
    if (batch % 2 == 0) {
      store.SetInt("even", batch);
    } else {
      store.DeleteKey("even");
    }
    store.SetInt("batch", batch);
    store.Save();
    test::Report(reportFd, batch);
  }
}

TEST(SqliteSettingsStoreRecoveryTest, AProcessKilledWhileSavingLeavesTheLastCommittedBatch) {
  TemporaryFolder folder;
  const fs::path path = folder / "settings.db";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<useconds_t> delay(2000, 40000);

  int32_t committed = 0;
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const test::KillResult result =
        test::RunThenKill([&](int reportFd) { SaveBatchesUntilKilled(path, reportFd); }, delay(random));
    ASSERT_TRUE(result.killed) << "the child stopped on its own";
    // Whatever the child reported committed must be there; it may have committed one more unreported.
    if (!result.reported.empty()) committed = result.reported.back();

    const SqliteSettingsStore store(path);
    const int32_t batch = store.GetInt("batch");
    EXPECT_GE(batch, committed);
    EXPECT_LE(batch, committed + 1);
    committed = batch;
    if (batch == 0) {
      EXPECT_FALSE(store.HasKey("key0"));
      continue;
    }
    int mismatches = 0;
    for (int i = 0; i < kKeysPerBatch; ++i) mismatches += store.GetInt("key" + std::to_string(i), -1) != batch;
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(store.GetString("label"), "batch " + std::to_string(batch));
    EXPECT_EQ(store.HasKey("even"), batch % 2 == 0);
  }
  EXPECT_GT(committed, 0) << "no save ever completed, so nothing was checked";
}

}  // namespace
}  // namespace storage
