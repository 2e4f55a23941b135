#include "platform/storage/AtomicFile.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <limits>
#include <mutex>
#include <random>
#include <set>
#include <system_error>

#include "platform/storage/StorageErrors.hpp"

namespace storage {
namespace {

namespace fs = std::filesystem;

std::string Reason(int error) { return std::generic_category().message(error); }

[[noreturn]] void FailWrite(const fs::path& path, const char* step, int error) {
  throw FileWriteError("Cannot write " + path.string() + ": " + step + ": " + Reason(error));
}

[[noreturn]] void FailRead(const fs::path& path, int error) {
  throw FileReadError("Cannot read " + path.string() + ": " + Reason(error));
}

// Closes a descriptor on every way out unless it was closed (and checked) already.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int Get() const { return fd_; }
  // Returns 0 or the errno of a failed close. A close is never retried: on Linux the descriptor is
  // gone even when close reports EINTR.
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

int FsyncRetrying(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

constexpr std::string_view kTemporaryMarker = ".tmp-";

// A name no other writer in this or another process will pick: the target's name, the process id,
// a per-process counter and a random number. The leading dot keeps it out of plain listings.
fs::path TemporaryName(const fs::path& path) {
  static std::atomic<unsigned> counter{0};
  thread_local std::mt19937 random{std::random_device{}()};
  std::string name = ".";
  name.append(path.filename().string())
      .append(kTemporaryMarker)
      .append(std::to_string(::getpid()))
      .append("-")
      .append(std::to_string(counter.fetch_add(1)))
      .append("-")
      .append(std::to_string(random()));
  return path.parent_path() / name;
}

// The temporary files this process is writing at the moment, so that the clean-up of stale ones
// never removes one of them: a file of this process's id may also be left from an earlier process
// that had the same id.
class WritesUnderWay {
 public:
  static WritesUnderWay& Instance() {
    static WritesUnderWay instance;
    return instance;
  }
  void Add(const fs::path& path) {
    const std::lock_guard lock(mutex_);
    names_.insert(path.filename().string());
  }
  void Remove(const fs::path& path) {
    const std::lock_guard lock(mutex_);
    names_.erase(path.filename().string());
  }
  bool Contains(const std::string& name) const {
    const std::lock_guard lock(mutex_);
    return names_.count(name) != 0;
  }

 private:
  mutable std::mutex mutex_;
  std::set<std::string> names_;
};

// Marks one temporary name as being written by this process for as long as it lives.
class WriteUnderWay {
 public:
  explicit WriteUnderWay(fs::path path) : path_(std::move(path)) { WritesUnderWay::Instance().Add(path_); }
  ~WriteUnderWay() { WritesUnderWay::Instance().Remove(path_); }
  WriteUnderWay(const WriteUnderWay&) = delete;
  WriteUnderWay& operator=(const WriteUnderWay&) = delete;

 private:
  fs::path path_;
};

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process id in a name of the form ".<name>.tmp-<pid>-<counter>-<random>", or nullopt for any
// other name.
std::optional<pid_t> TemporaryFileOwner(std::string_view name) {
  if (name.size() < 2 || name[0] != '.') return std::nullopt;
  const size_t marker = name.rfind(kTemporaryMarker);
  if (marker == std::string_view::npos || marker < 2) return std::nullopt;
  std::string_view numbers = name.substr(marker + kTemporaryMarker.size());
  std::string_view parts[3];
  for (std::string_view& part : parts) {
    const size_t dash = numbers.find('-');
    part = numbers.substr(0, dash);
    numbers = dash == std::string_view::npos ? std::string_view() : numbers.substr(dash + 1);
    if (!AllDigits(part)) return std::nullopt;
  }
  if (!numbers.empty() || parts[2].data() + parts[2].size() != name.data() + name.size()) return std::nullopt;
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(parts[0].data(), parts[0].data() + parts[0].size(), pid);
  if (error != std::errc() || end != parts[0].data() + parts[0].size() || pid <= 0) return std::nullopt;
  return pid;
}

// Whether a process of this id exists (EPERM: it does, and belongs to someone else).
bool ProcessIsRunning(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

// Removes the temporary file when the write does not get as far as renaming it.
class TemporaryFile {
 public:
  explicit TemporaryFile(fs::path path) : path_(std::move(path)) {}
  ~TemporaryFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const fs::path& Path() const { return path_; }
  void Release() { path_.clear(); }

 private:
  fs::path path_;
};

// Writes every byte, flushes them to the disk and closes the file; FileWriteError names `path`.
void WriteAllFlushAndClose(FileDescriptor& file, const fs::path& path, std::string_view bytes) {
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t result = ::write(file.Get(), bytes.data() + written, bytes.size() - written);
    if (result < 0) {
      if (errno == EINTR) continue;
      FailWrite(path, "writing", errno);
    }
    written += static_cast<size_t>(result);
  }
  if (const int error = FsyncRetrying(file.Get()); error != 0) FailWrite(path, "flushing", error);
  if (const int error = file.Close(); error != 0) FailWrite(path, "closing", error);
}

[[noreturn]] void FailTooLarge(const fs::path& path, size_t maxBytes) {
  throw FileReadError("Cannot read " + path.string() + ": larger than the limit of " + std::to_string(maxBytes) +
                      " bytes");
}

// Reads the file from where it stands to its end. The file may grow while it is read: the limit
// holds for what is read, not only for the size it had when it was opened.
std::string ReadToEnd(FileDescriptor& file, const fs::path& path, size_t expected, size_t maxBytes) {
  std::string content;
  content.reserve(expected);
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t result = ::read(file.Get(), buffer, sizeof buffer);
    if (result < 0) {
      if (errno == EINTR) continue;
      FailRead(path, errno);
    }
    if (result == 0) break;
    if (content.size() + static_cast<size_t>(result) > maxBytes) FailTooLarge(path, maxBytes);
    content.append(buffer, static_cast<size_t>(result));
  }
  return content;
}

}  // namespace

void WriteFileAtomically(const fs::path& path, std::string_view bytes) {
  if (path.filename().empty()) throw FileWriteError("Cannot write " + path.string() + ": not a file name");

  int fd = -1;
  fs::path temporaryPath;
  std::optional<WriteUnderWay> underWay;
  for (int attempt = 0; fd < 0; ++attempt) {
    temporaryPath = TemporaryName(path);
    underWay.emplace(temporaryPath);
    fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && !(errno == EEXIST && attempt < 8)) FailWrite(path, "creating a temporary file", errno);
  }
  FileDescriptor file(fd);
  TemporaryFile temporary(temporaryPath);

  WriteAllFlushAndClose(file, path, bytes);

  if (::rename(temporary.Path().c_str(), path.c_str()) != 0) FailWrite(path, "renaming over it", errno);
  temporary.Release();

  // The rename is durable only once the folder itself is flushed.
  const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.Get() < 0) FailWrite(path, "opening its folder", errno);
  // Some file systems cannot flush a folder (EINVAL); they give no stronger guarantee to ask for.
  if (const int error = FsyncRetrying(directory.Get()); error != 0 && error != EINVAL) {
    FailWrite(path, "flushing its folder", error);
  }
}

std::optional<std::string> ReadWholeFile(const fs::path& path) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Get() < 0) {
    if (errno == ENOENT) return std::nullopt;
    FailRead(path, errno);
  }
  struct stat info {};
  const size_t expected = ::fstat(file.Get(), &info) == 0 && info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
  return ReadToEnd(file, path, expected, std::numeric_limits<size_t>::max());
}

std::optional<std::string> ReadRegularFile(const fs::path& path, size_t maxBytes) {
  // O_NONBLOCK keeps the open itself from waiting on a FIFO that has no writer.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.Get() < 0) {
    if (errno == ENOENT) return std::nullopt;
    FailRead(path, errno);
  }
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) FailRead(path, errno);
  if (!S_ISREG(info.st_mode)) throw FileReadError("Cannot read " + path.string() + ": not a regular file");
  if (static_cast<uintmax_t>(info.st_size) > maxBytes) FailTooLarge(path, maxBytes);
  return ReadToEnd(file, path, static_cast<size_t>(info.st_size), maxBytes);
}

bool CreateFileExclusively(const fs::path& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == EEXIST) return false;
    FailWrite(path, "creating it", errno);
  }
  FileDescriptor file(fd);
  TemporaryFile partial(path);

  WriteAllFlushAndClose(file, path, bytes);
  partial.Release();

  const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.Get() >= 0) FsyncRetrying(directory.Get());
  return true;
}

size_t RemoveStaleTemporaryFiles(const fs::path& folder) {
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  if (error) return 0;
  const pid_t self = ::getpid();
  size_t removed = 0;
  for (const fs::directory_entry& entry : entries) {
    const std::string name = entry.path().filename().string();
    const std::optional<pid_t> owner = TemporaryFileOwner(name);
    if (!owner) continue;
    if (*owner == self ? WritesUnderWay::Instance().Contains(name) : ProcessIsRunning(*owner)) continue;
    // Only plain files were ever made under these names; a link or a folder is someone else's.
    if (!fs::is_regular_file(entry.symlink_status(error))) continue;
    if (::unlink(entry.path().c_str()) == 0) ++removed;
  }
  return removed;
}

}  // namespace storage
