/*
 * Sets a damaged file and its companions aside under a free name, then unlinks the originals. The
 * bytes travel through memory: the StoredFileSnapshot constructor reads them, and
 * KeepAsideAndRemove later passes them to KeepDamagedCopy, so the snapshot has to be taken before
 * anything opens the file. Unlinking starts only once the whole copy is written, so a failed copy
 * leaves the originals in place.
 */
#include "platform/storage/DamagedFile.hpp"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/StorageErrors.hpp"

namespace storage {
namespace {

namespace fs = std::filesystem;

// Far more kept copies than any player will ever have; the bound only keeps the search finite.
constexpr unsigned kMaxKeptCopies = 10000;

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

// Looks at the name itself without following links, so a dangling symbolic link counts as taken.
bool Taken(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

// Ignores unlink failures, so that cleaning up cannot hide the exception being rethrown or stop
// the search for a name.
void RemoveAll(const std::vector<fs::path>& paths) {
  for (const fs::path& path : paths) ::unlink(path.c_str());
}

}  // namespace

const std::vector<std::string>& SqliteCompanions() {
  static const std::vector<std::string> companions = {"-wal", "-shm", "-journal"};
  return companions;
}

bool IsDamagedDatabase(int sqliteResultCode) {
  // The low byte of an extended code is its primary code: SQLITE_CORRUPT_VTAB is 267, and 267 &
  // 0xff gives 11, SQLITE_CORRUPT.
  switch (sqliteResultCode & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
      return true;
    default:
      return false;
  }
}

fs::path KeptCopyName(const fs::path& path, unsigned number) {
  return WithSuffix(path, number <= 1 ? std::string(".corrupt") : ".corrupt." + std::to_string(number));
}

fs::path KeepDamagedCopy(const fs::path& path, const std::vector<StoredFileBytes>& files,
                         const std::vector<std::string>& companions) {
  const auto file = std::find_if(files.begin(), files.end(), [](const StoredFileBytes& f) { return f.suffix.empty(); });
  if (file == files.end()) throw FileWriteError("Cannot keep a copy of " + path.string() + ": no bytes of the file");

  for (unsigned number = 1; number <= kMaxKeptCopies; ++number) {
    const fs::path kept = KeptCopyName(path, number);
    const auto companionTaken = [&](const std::string& suffix) { return Taken(WithSuffix(kept, suffix)); };
    // Checked before the file is created, because a stray "-wal" beside the copy would pass for
    // the copy's own log.
    if (std::any_of(companions.begin(), companions.end(), companionTaken)) continue;
    // Creating the file itself claims the name; its companions follow.
    if (!CreateFileExclusively(kept, file->bytes)) continue;
    // Lists only files this attempt created, so RemoveAll cannot delete one that somebody else
    // made.
    std::vector<fs::path> written = {kept};
    try {
      bool complete = true;
      for (const StoredFileBytes& companion : files) {
        if (companion.suffix.empty()) continue;
        const fs::path to = WithSuffix(kept, companion.suffix);
        if (!CreateFileExclusively(to, companion.bytes)) {
          complete = false;  // someone took the companion's name meanwhile: try the next name
          break;
        }
        written.push_back(to);
      }
      if (complete) return kept;
    } catch (...) {
      RemoveAll(written);
      throw;
    }
    RemoveAll(written);
  }
  throw FileWriteError("Cannot keep a copy of " + path.string() + ": every name up to " +
                       KeptCopyName(path, kMaxKeptCopies).string() + " is taken");
}

StoredFileSnapshot::StoredFileSnapshot(fs::path path, std::vector<std::string> companions, size_t maxBytes)
    : path_(std::move(path)), companions_(std::move(companions)) {
  // The file itself goes in first, since FileExisted looks only at the front element. A missing
  // file adds no entry.
  if (std::optional<std::string> bytes = ReadRegularFile(path_, maxBytes)) files_.push_back({"", std::move(*bytes)});
  for (const std::string& suffix : companions_) {
    if (std::optional<std::string> bytes = ReadRegularFile(WithSuffix(path_, suffix), maxBytes))
      files_.push_back({suffix, std::move(*bytes)});
  }
}

fs::path StoredFileSnapshot::KeepAsideAndRemove() const {
  const fs::path kept = KeepDamagedCopy(path_, files_, companions_);
  std::vector<fs::path> paths = {path_};
  for (const std::string& suffix : companions_) paths.push_back(WithSuffix(path_, suffix));
  for (const fs::path& path : paths) {
    // The list names every companion, whether or not it was there to be read, so ENOENT counts as
    // done.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
      throw FileWriteError("Kept a copy of " + path_.string() + " as " + kept.string() + " but cannot remove " +
                           path.string() + ": " + std::generic_category().message(errno));
    }
  }
  return kept;
}

}  // namespace storage
