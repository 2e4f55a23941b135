/*
 * Exercises a settings store that keeps int and string values by key in one SQLite file and holds
 * changes back until Save. Tests write through one store, then open a second store, or a raw
 * connection, on the same path to see what reached the file. The fixture supplies that path. Round
 * trips are checked in three states: staged, saved and reopened, the last one after the first
 * store has closed, so the values can only come from the file.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "StorageTestSupport.hpp"
#include "platform/storage/SqliteSettingsStore.hpp"
#include "platform/storage/StorageErrors.hpp"

namespace storage {
namespace {

using test::TemporaryFolder;

// A second connection on the same file, for what the game itself never does: look at the rows,
// write odd values, hold a lock.
class RawDatabase {
 public:
  explicit RawDatabase(const std::filesystem::path& path) {
    // sqlite3_open creates a missing file, so a test opens a store on the path first when it needs
    // the settings table.
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db_));
  }
  // Closing also rolls back a transaction that is still open, so a lock taken through Exec cannot
  // outlast this object.
  ~RawDatabase() { sqlite3_close(db_); }
  // A copy would own the same handle and close it a second time.
  RawDatabase(const RawDatabase&) = delete;
  RawDatabase& operator=(const RawDatabase&) = delete;

  void Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
      // SQLite allocates the error text, so it is copied before being freed; throwing first would
      // leak it.
      const std::string message = error != nullptr ? error : "?";
      sqlite3_free(error);
      throw std::runtime_error(message);
    }
  }

  // Sets the ivalue of `key` to a number of any SQLite type.
  void SetRawIvalue(const std::string& key, const std::variant<int64_t, double>& value) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_, "UPDATE settings SET ivalue = ?1 WHERE key = ?2", -1, &statement, nullptr);
    // The variant's alternative picks the SQLite type: int64_t goes in as an integer, while 1e300
    // goes in as a real that no integer type could hold.
    if (const auto* integer = std::get_if<int64_t>(&value)) {
      sqlite3_bind_int64(statement, 1, *integer);
    } else {
      sqlite3_bind_double(statement, 1, std::get<double>(value));
    }
    sqlite3_bind_text(statement, 2, key.c_str(), -1, SQLITE_TRANSIENT);
    // The result is kept rather than tested at once, so that the statement is finalized before a
    // throw.
    const int stepped = sqlite3_step(statement);
    sqlite3_finalize(statement);
    // An UPDATE that matches no row also ends in SQLITE_DONE. The change count catches that, so a
    // key missing from the table throws instead of leaving the test without its odd value.
    if (stepped != SQLITE_DONE || sqlite3_changes(db_) != 1) throw std::runtime_error("update failed");
  }

 private:
  sqlite3* db_ = nullptr;
};

// GoogleTest builds a new fixture for each test, while every OpenStore call within a test goes to
// the same path. Two stores can therefore be open on one file at once.
class SqliteSettingsStoreTest : public ::testing::Test {
 protected:
  std::filesystem::path DatabasePath() const { return folder_ / "settings.db"; }
  std::unique_ptr<SqliteSettingsStore> OpenStore() const { return SqliteSettingsStore::Open(DatabasePath()); }

  // Outlives the stores and connections a test opens, as those are locals or temporaries of the
  // test body.
  TemporaryFolder folder_;
};

using StoredValue = std::variant<int32_t, std::string>;

// The alternative held by `value` decides which setter Store calls and which getter ExpectHolds
// uses.
struct StoredEntry {
  std::string key;
  StoredValue value;
};

void Store(ISettingsStore& store, const StoredEntry& entry) {
  if (const auto* integer = std::get_if<int32_t>(&entry.value)) {
    store.SetInt(entry.key, *integer);
  } else {
    store.SetString(entry.key, std::get<std::string>(entry.value));
  }
}

// The defaults passed to the getters, -99 and "<default>", match no entry in use, so a lost value
// cannot pass by coming back as the default.
void ExpectHolds(const ISettingsStore& store, const std::vector<StoredEntry>& entries, const std::string& when) {
  for (const StoredEntry& entry : entries) {
    // One key is 10000 bytes long, so the trace shows its size and at most its first 40 bytes.
    SCOPED_TRACE(when + ", key of " + std::to_string(entry.key.size()) + " bytes: " + entry.key.substr(0, 40));
    EXPECT_TRUE(store.HasKey(entry.key));
    if (const auto* integer = std::get_if<int32_t>(&entry.value)) {
      EXPECT_EQ(store.GetInt(entry.key, -99), *integer);
    } else {
      EXPECT_EQ(store.GetString(entry.key, "<default>"), std::get<std::string>(entry.value));
    }
  }
}

TEST_F(SqliteSettingsStoreTest, EveryValueReadsBackStagedSavedAndAfterReopening) {
  // Quotes, SQL text and "?1" must be treated as plain data in both key and value. Bytes that are
  // not UTF-8 must come back unchanged, and an empty key or an empty value counts as present, not
  // as missing.
  const std::vector<StoredEntry> entries = {
      {"volume", 7},
      {"lowest", std::numeric_limits<int32_t>::min()},
      {"highest", std::numeric_limits<int32_t>::max()},
      {"zero", 0},
      {"name", std::string("Ada")},
      {"empty value", std::string()},
      {"it's \"quoted\"", std::string("O'Brien said \"hi\" ''")},
      {"line\nbreak\ttab\r", std::string("first\r\nsecond\nthird")},
      {"'; DROP TABLE settings; --", std::string("'); DELETE FROM settings; --")},
      {"?1 ?2 :name @x $y", std::string("?1")},
      {"ünïcødé 日本語 🎮", std::string("välue ✓ 🎯")},
      {"\x01\x02\x7f\xfe\xff", std::string("\xc3\x28\xa0\xa1 not UTF-8")},
      {"", std::string("the empty key")},
      {std::string(10000, 'k'), std::string(200000, 'v')},
  };

  auto store = OpenStore();
  for (const StoredEntry& entry : entries) Store(*store, entry);
  ExpectHolds(*store, entries, "staged");
  store->Save();
  ExpectHolds(*store, entries, "saved");
  // Closes the first store before the file is opened again, so nothing staged in memory can help
  // the last check.
  store.reset();

  const auto reopened = OpenStore();
  ExpectHolds(*reopened, entries, "reopened");
  EXPECT_FALSE(reopened->HasKey("never set"));
  EXPECT_EQ(reopened->GetInt("never set", 5), 5);
  EXPECT_EQ(reopened->GetString("never set", "fallback"), "fallback");
}

TEST_F(SqliteSettingsStoreTest, ReadingAKeyAsTheOtherTypeGivesTheDefault) {
  struct Case {
    const char* name;
    std::function<void(ISettingsStore&)> write;
    bool hasKey;
    int32_t expectedInt;
    // Where the key holds the other type, or nothing, the expected value is the default: "42"
    // stored as a string gives -7 as an int, not 42.
    std::string expectedString;
  };
  constexpr int32_t kIntDefault = -7;
  const std::string kStringDefault = "fallback";
  const std::vector<Case> cases = {
      {"int", [](ISettingsStore& s) { s.SetInt("k", 5); }, true, 5, kStringDefault},
      {"string", [](ISettingsStore& s) { s.SetString("k", "text"); }, true, kIntDefault, "text"},
      {"digits are still a string", [](ISettingsStore& s) { s.SetString("k", "42"); }, true, kIntDefault, "42"},
      {"zero is still an int", [](ISettingsStore& s) { s.SetInt("k", 0); }, true, 0, kStringDefault},
      {"int replaced by string",
       [](ISettingsStore& s) {
         // Both writes are staged before a single Save. The second must also drop the first one's
         // type, or GetInt would still give 5.
         s.SetInt("k", 5);
         s.SetString("k", "text");
       },
       true, kIntDefault, "text"},
      {"string replaced by int",
       [](ISettingsStore& s) {
         s.SetString("k", "text");
         s.SetInt("k", 9);
       },
       true, 9, kStringDefault},
      {"deleted",
       [](ISettingsStore& s) {
         s.SetInt("k", 5);
         s.DeleteKey("k");
       },
       false, kIntDefault, kStringDefault},
      {"set again after delete",
       [](ISettingsStore& s) {
         // Deleting a key that was never set is allowed, and the set that follows must override
         // the staged deletion when saved.
         s.DeleteKey("k");
         s.SetString("k", "back");
       },
       true, kIntDefault, "back"},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases write the key "k", so each needs a file of its own.
    TemporaryFolder folder;
    const auto path = folder / "settings.db";
    const auto expect = [&](const ISettingsStore& store, const char* when) {
      SCOPED_TRACE(when);
      EXPECT_EQ(store.HasKey("k"), c.hasKey);
      EXPECT_EQ(store.GetInt("k", kIntDefault), c.expectedInt);
      EXPECT_EQ(store.GetString("k", kStringDefault), c.expectedString);
    };
    {
      SqliteSettingsStore store(path);
      c.write(store);
      expect(store, "staged");
      store.Save();
      expect(store, "saved");
    }
    expect(SqliteSettingsStore(path), "reopened");
  }
}

TEST_F(SqliteSettingsStoreTest, ChangesReachTheFileOnlyOnSave) {
  {
    auto store = OpenStore();
    store->SetInt("kept", 1);
    store->SetString("doomed", "old");
    store->Save();
  }

  // Stages one change of each kind over the saved rows: an overwrite, an insert and a delete.
  auto store = OpenStore();
  store->SetInt("kept", 2);
  store->SetString("added", "new");
  store->DeleteKey("doomed");
  EXPECT_FALSE(store->HasKey("doomed"));

  {
    // Opened while the first store still has its changes staged, so it shows what the file holds:
    // 1, no "added", and "doomed" intact.
    const auto before = OpenStore();
    EXPECT_EQ(before->GetInt("kept"), 1);
    EXPECT_FALSE(before->HasKey("added"));
    EXPECT_EQ(before->GetString("doomed"), "old");
  }

  store->Save();
  {
    const auto after = OpenStore();
    EXPECT_EQ(after->GetInt("kept"), 2);
    EXPECT_EQ(after->GetString("added"), "new");
    EXPECT_FALSE(after->HasKey("doomed"));
  }

  // What is staged but never saved is gone with the store.
  store->SetInt("kept", 3);
  store->DeleteKey("added");
  store.reset();
  const auto reopened = OpenStore();
  EXPECT_EQ(reopened->GetInt("kept"), 2);
  EXPECT_TRUE(reopened->HasKey("added"));
}

TEST_F(SqliteSettingsStoreTest, SaveWithNothingStagedDoesNotTouchTheDatabase) {
  auto store = OpenStore();
  store->SetInt("a", 1);
  store->Save();

  // While another connection holds the write lock, any transaction would wait and then fail.
  RawDatabase other(DatabasePath());
  // IMMEDIATE takes the write lock at once; a plain BEGIN would take none until the first
  // statement needs it.
  other.Exec("BEGIN IMMEDIATE");
  EXPECT_NO_THROW(store->Save());
  // Releases the lock before another store is opened on the file.
  other.Exec("ROLLBACK");
  EXPECT_EQ(OpenStore()->GetInt("a"), 1);
}

TEST_F(SqliteSettingsStoreTest, AFailedSaveThrowsAndKeepsEverythingStagedForALaterSave) {
  auto store = OpenStore();
  store->SetInt("count", 1);
  store->SetString("doomed", "x");
  store->Save();

  store->SetInt("count", 2);
  store->SetString("name", "Ada");
  store->DeleteKey("doomed");
  {
    // Confined to this block, since the stores opened later and the second Save need to write
    // again.
    const test::ScopedFileSizeLimit noWrites(0);
    try {
      store->Save();
      // FAIL records the failure and returns from the test, so a Save that wrongly succeeds does
      // not reach the checks below.
      FAIL() << "Save succeeded with no room to write";
    } catch (const StorageError& error) {
      // The message must name the database file.
      EXPECT_NE(std::string(error.what()).find(DatabasePath().string()), std::string::npos) << error.what();
    }
  }
  EXPECT_EQ(store->GetInt("count"), 2);
  EXPECT_EQ(store->GetString("name"), "Ada");
  EXPECT_FALSE(store->HasKey("doomed"));
  {
    // The failed Save must leave no part behind: the file still has count 1, no "name", and
    // "doomed" in place.
    const auto onDisk = OpenStore();
    EXPECT_EQ(onDisk->GetInt("count"), 1);
    EXPECT_FALSE(onDisk->HasKey("name"));
    EXPECT_TRUE(onDisk->HasKey("doomed"));
  }

  // Nothing is set again here; the three changes staged before the failure must be enough.
  store->Save();
  store.reset();
  const auto reopened = OpenStore();
  EXPECT_EQ(reopened->GetInt("count"), 2);
  EXPECT_EQ(reopened->GetString("name"), "Ada");
  EXPECT_FALSE(reopened->HasKey("doomed"));
}

// Clamping differs from a plain cast, which would wrap: 2147483648 would become -2147483648, and
// -2147483649 would become 2147483647.
TEST_F(SqliteSettingsStoreTest, IntegersOutsideTheInt32RangeInTheFileAreClamped) {
  struct Case {
    const char* name;
    std::variant<int64_t, double> stored;
    int32_t expected;
  };
  const std::vector<Case> cases = {
      {"in range", int64_t{-123456}, -123456},
      {"just above", int64_t{2147483648}, std::numeric_limits<int32_t>::max()},
      {"just below", int64_t{-2147483649}, std::numeric_limits<int32_t>::min()},
      {"int64 max", std::numeric_limits<int64_t>::max(), std::numeric_limits<int32_t>::max()},
      {"int64 min", std::numeric_limits<int64_t>::min(), std::numeric_limits<int32_t>::min()},
      {"huge real", 1e300, std::numeric_limits<int32_t>::max()},
      {"huge negative real", -1e300, std::numeric_limits<int32_t>::min()},
  };
  {
    auto store = OpenStore();
    // SetRawIvalue only updates existing rows, so each key is first saved with a 0.
    for (const Case& c : cases) store->SetInt(c.name, 0);
    store->Save();
  }
  {
    RawDatabase raw(DatabasePath());
    for (const Case& c : cases) raw.SetRawIvalue(c.name, c.stored);
  }
  const auto store = OpenStore();
  for (const Case& c : cases) EXPECT_EQ(store->GetInt(c.name), c.expected) << c.name;
}

}  // namespace
}  // namespace storage
