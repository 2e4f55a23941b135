/*
 * Settles where the data folder is and makes sure it can be used before the constructor returns.
 * The path is chosen from the override or the environment lookup, made absolute, created if
 * missing, then tested with a real file; each step needs the result of the one before, and a
 * failure in any of them throws. Clearing out old temporary files comes last and does not fail the
 * construction when one cannot be removed.
 */
#include "platform/storage/DataFolder.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/log/Log.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/StorageErrors.hpp"

namespace storage {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const fs::path& path, const std::string& reason) {
  throw DataFolderError("Data folder " + path.string() + ": " + reason);
}

// An empty variable counts as unset, so an empty XDG_DATA_HOME falls through to HOME.
bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

// An override is used as given, without "velmora" added, and an empty one is an error, not a
// reason to fall back. With XDG_DATA_HOME "/x" the result is "/x/velmora"; with "x" it is ignored
// and HOME decides.
fs::path Resolve(const std::optional<fs::path>& overridePath, const EnvironmentLookup& environment) {
  if (overridePath) {
    if (overridePath->empty()) throw DataFolderError("Data folder: the given path is empty");
    return *overridePath;
  }
  const char* xdgDataHome = environment("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is invalid and must be ignored.
  if (IsSet(xdgDataHome) && fs::path(xdgDataHome).is_absolute()) return fs::path(xdgDataHome) / "velmora";
  const char* home = environment("HOME");
  if (!IsSet(home)) {
    throw DataFolderError("Data folder: neither XDG_DATA_HOME nor HOME is set; give a folder with --data-dir");
  }
  return fs::path(home) / ".local" / "share" / "velmora";
}

// Creates and removes a uniquely named file, which is what every later write in the folder needs.
void ProbeWritable(const fs::path& folder) {
  static std::atomic<unsigned> counter{0};
  const fs::path probe =
      folder / (".write-probe-" + std::to_string(getpid()) + "-" + std::to_string(counter.fetch_add(1)));
  // O_EXCL makes the probe fail if the name exists, so the unlink below removes only a file
  // created here.
  const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) Fail(folder, "not writable: " + std::generic_category().message(errno));
  close(fd);
  if (unlink(probe.c_str()) != 0) Fail(folder, "cannot remove a file in it: " + std::generic_category().message(errno));
}

}  // namespace

const char* ProcessEnvironment(const char* name) { return std::getenv(name); }

DataFolder::DataFolder(const std::optional<fs::path>& overridePath, const EnvironmentLookup& environment) {
  fs::path path = Resolve(overridePath, environment);
  std::error_code error;
  // Fixed once against the current directory, so a later change of directory does not move the
  // folder.
  path_ = fs::absolute(path, error);
  if (error) Fail(path, error.message());

  const fs::file_status status = fs::status(path_, error);
  if (fs::exists(status)) {
    if (!fs::is_directory(status)) Fail(path_, "exists but is not a directory");
  } else {
    fs::create_directories(path_, error);
    if (error) Fail(path_, "cannot be created: " + error.message());
  }
  ProbeWritable(path_);
  // A process killed in the middle of a whole-file write leaves its temporary file behind.
  if (const size_t removed = RemoveStaleTemporaryFiles(path_); removed > 0) {
    logging::Info("Data folder {}: removed {} temporary files left by interrupted writes", path_.string(), removed);
  }
}

}  // namespace storage
