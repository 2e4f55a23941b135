#pragma once
// Keeping a damaged stored file (the stored settings, the game services database, the save) aside
// before it is replaced, so that the player's data is never silently lost.
//
// - A kept copy goes beside the file under the first free name of "<path>.corrupt",
//   "<path>.corrupt.2", "<path>.corrupt.3", ...; a name is free when neither it nor any of its
//   companions' names ("<kept name>-wal", ...) is taken. Each name is claimed by creating it
//   exclusively, so an earlier kept copy is never replaced, whoever else keeps one meanwhile.
// - The copy holds the bytes the file had before anything opened it (StoredFileSnapshot), not what
//   a failed attempt to open it may have left.
// - Only real damage keeps a file aside (IsDamagedDatabase): a file that is not a database of the
//   expected shape, or is malformed. A lock held by another process, a read-only file or an I/O
//   error says nothing about the data; the caller reports it naming the file and leaves it as it is.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace storage {

// The files SQLite keeps beside a database and that belong to it: its write-ahead log, the log's
// index and its rollback journal. A stale log or journal would be replayed into a new database of
// the same name, so they go aside and away with the database.
const std::vector<std::string>& SqliteCompanions();

// Whether a SQLite result code (primary or extended) says that the file itself is damaged: not a
// database, or malformed. Busy, locked, read-only, I/O, full-disk, permission and memory failures
// are not damage.
bool IsDamagedDatabase(int sqliteResultCode);

// The name of the n-th kept copy of `path` (n from 1): "<path>.corrupt", then "<path>.corrupt.<n>".
std::filesystem::path KeptCopyName(const std::filesystem::path& path, unsigned number);

// One file of a stored file's set: `suffix` is "" for the file itself, else a companion's suffix.
struct StoredFileBytes {
  std::string suffix;
  std::string bytes;
};

// Writes `files` under the first free kept name of `path` (free for the file and for every suffix
// in `companions`) and returns the kept path of the file itself. Throws FileWriteError naming the
// file when no copy can be written; a partly written copy is removed.
std::filesystem::path KeepDamagedCopy(const std::filesystem::path& path, const std::vector<StoredFileBytes>& files,
                                      const std::vector<std::string>& companions = {});

// A stored file and its companions as they are before the file is opened: what is kept aside if
// opening it then finds it damaged.
class StoredFileSnapshot {
 public:
  // Reads the file and each companion that exists. Throws FileReadError naming the file when one
  // exists but cannot be read, is not a regular file or is larger than maxBytes.
  StoredFileSnapshot(std::filesystem::path path, std::vector<std::string> companions, size_t maxBytes);

  // Whether the file itself existed.
  bool FileExisted() const { return !files_.empty() && files_.front().suffix.empty(); }

  // Keeps the bytes read under the first free kept name, then removes the damaged file and its
  // companions so that a new one can be made in its place. Returns the kept path. Throws
  // FileWriteError naming the file when the copy cannot be written (nothing is removed then) or the
  // damaged file cannot be removed.
  std::filesystem::path KeepAsideAndRemove() const;

 private:
  std::filesystem::path path_;
  std::vector<std::string> companions_;
  std::vector<StoredFileBytes> files_;
};

}  // namespace storage
