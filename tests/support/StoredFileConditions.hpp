#pragma once
// Conditions a stored database file can be in that are not damage: held by another process, or
// read-only. The tests of every store that keeps a database make them the same way.

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace testing_support {

// Another connection holds an exclusive lock on the database at `path` until the returned
// handle is released.
inline std::shared_ptr<void> HoldExclusiveLock(const std::filesystem::path& path) {
  sqlite3* other = nullptr;
  sqlite3_open(path.c_str(), &other);
  std::shared_ptr<sqlite3> held(other, [](sqlite3* db) { sqlite3_close(db); });
  if (sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
    throw std::runtime_error("cannot lock " + path.string());
  return held;
}

// The file may be read by anyone and written by no one; its folder stays writable, so only the
// file's own mode stands in the way.
inline void MakeReadOnly(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(path.parent_path(), fs::perms::all);
}

}  // namespace testing_support
