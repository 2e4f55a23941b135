// Keeping damaged stored files aside: every damaged file gets a copy of its own under the next free
// name, byte for byte, and no earlier copy is ever replaced.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "StorageTestSupport.hpp"
#include "platform/storage/DamagedFile.hpp"
#include "platform/storage/StorageErrors.hpp"

namespace storage {
namespace {

namespace fs = std::filesystem;
using test::TemporaryFolder;

TEST(DamagedFileTest, EachDamagedFileIsKeptUnderTheNextFreeNameAndNoEarlierCopyIsReplaced) {
  TemporaryFolder folder;
  const fs::path path = folder / "userSaveData.json";
  // The name that exists today for the first copy, then numbered ones.
  EXPECT_EQ(KeptCopyName(path, 1), folder / "userSaveData.json.corrupt");
  EXPECT_EQ(KeptCopyName(path, 2), folder / "userSaveData.json.corrupt.2");

  const std::vector<std::string> damaged = {"{", "", "[1, 2", std::string(70000, '\x01')};
  for (size_t i = 0; i < damaged.size(); ++i) {
    EXPECT_EQ(KeepDamagedCopy(path, {{"", damaged[i]}}), KeptCopyName(path, static_cast<unsigned>(i + 1)));
  }
  for (size_t i = 0; i < damaged.size(); ++i) {
    EXPECT_TRUE(test::ReadBytes(KeptCopyName(path, static_cast<unsigned>(i + 1))) == damaged[i]) << i;
  }
  EXPECT_EQ(folder.Names().size(), damaged.size());

  // A gap left by a removed copy is the next free name; what is beyond it stays.
  fs::remove(KeptCopyName(path, 2));
  EXPECT_EQ(KeepDamagedCopy(path, {{"", "fifth"}}), KeptCopyName(path, 2));
  EXPECT_EQ(test::ReadBytes(KeptCopyName(path, 3)), "[1, 2");
}

TEST(DamagedFileTest, ANameIsFreeOnlyWhenTheFileAndEveryCompanionNameAreFree) {
  TemporaryFolder folder;
  const fs::path path = folder / "settings.db";
  // Leftovers of an earlier copy: a journal under the first name, a folder under the second.
  test::WriteBytes(folder / "settings.db.corrupt-journal", "an older journal");
  fs::create_directory(folder / "settings.db.corrupt.2");

  const fs::path kept = KeepDamagedCopy(path, {{"", "database"}, {"-wal", "log"}}, SqliteCompanions());
  EXPECT_EQ(kept, folder / "settings.db.corrupt.3");
  EXPECT_EQ(test::ReadBytes(folder / "settings.db.corrupt.3"), "database");
  EXPECT_EQ(test::ReadBytes(folder / "settings.db.corrupt.3-wal"), "log");
  EXPECT_FALSE(fs::exists(folder / "settings.db.corrupt.3-shm"));
  EXPECT_FALSE(fs::exists(folder / "settings.db.corrupt"));
  EXPECT_EQ(test::ReadBytes(folder / "settings.db.corrupt-journal"), "an older journal");
}

TEST(DamagedFileTest, ASnapshotKeepsTheBytesReadBeforeTheFileChangedAndRemovesTheDamagedSet) {
  TemporaryFolder folder;
  const fs::path path = folder / "game_services.db";
  test::WriteBytes(path, "original");
  test::WriteBytes(folder / "game_services.db-journal", "original journal");

  const StoredFileSnapshot snapshot(path, SqliteCompanions(), 1024);
  ASSERT_TRUE(snapshot.FileExisted());
  // What opening the damaged file may do to it: write to it, drop its journal, make an index.
  test::WriteBytes(path, "changed by opening it");
  fs::remove(folder / "game_services.db-journal");
  test::WriteBytes(folder / "game_services.db-shm", "index");

  EXPECT_EQ(snapshot.KeepAsideAndRemove(), folder / "game_services.db.corrupt");
  EXPECT_EQ(test::ReadBytes(folder / "game_services.db.corrupt"), "original");
  EXPECT_EQ(test::ReadBytes(folder / "game_services.db.corrupt-journal"), "original journal");
  EXPECT_FALSE(fs::exists(folder / "game_services.db.corrupt-shm"));
  std::vector<std::string> names = folder.Names();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"game_services.db.corrupt", "game_services.db.corrupt-journal"}))
      << "the damaged file and its companions are gone";

  EXPECT_FALSE(StoredFileSnapshot(path, SqliteCompanions(), 1024).FileExisted());
  test::WriteBytes(path, std::string(2000, 'x'));
  EXPECT_THROW(StoredFileSnapshot(path, SqliteCompanions(), 1024), FileReadError);
}

TEST(DamagedFileTest, OnlyMalformedFilesAndFilesThatAreNoDatabaseAreDamage) {
  struct Case {
    int code;
    bool damage;
  };
  const std::vector<Case> cases = {
      {SQLITE_CORRUPT, true},        {SQLITE_CORRUPT_INDEX, true},
      {SQLITE_NOTADB, true},         {SQLITE_BUSY, false},
      {SQLITE_BUSY_SNAPSHOT, false}, {SQLITE_LOCKED, false},
      {SQLITE_READONLY, false},      {SQLITE_READONLY_DBMOVED, false},
      {SQLITE_IOERR, false},         {SQLITE_IOERR_READ, false},
      {SQLITE_CANTOPEN, false},      {SQLITE_FULL, false},
      {SQLITE_PERM, false},          {SQLITE_NOMEM, false},
      {SQLITE_ERROR, false},         {SQLITE_OK, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsDamagedDatabase(c.code), c.damage) << sqlite3_errstr(c.code);
}

}  // namespace
}  // namespace storage
