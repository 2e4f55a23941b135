#pragma once
// Helpers shared by the storage tests: a scratch folder, a temporary file-size limit (to make
// writes fail even when the tests run as root), and child processes to kill.

#include "support/ScopedFileSizeLimit.hpp"
#include "support/ScratchFolder.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace storage::test {

using TemporaryFolder = testing_support::ScratchFolder;

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

using testing_support::ScopedFileSizeLimit;

// Runs `work` in a child process that reports progress through the given pipe end, lets it run
// for `delayMicroseconds`, then kills it with SIGKILL. Returns the numbers the child reported
// (each a committed step) and whether the child died of the kill rather than on its own.
struct KillResult {
  std::vector<int32_t> reported;
  bool killed = false;
};

inline KillResult RunThenKill(const std::function<void(int reportFd)>& work, useconds_t delayMicroseconds) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    close(fds[0]);
    try {
      work(fds[1]);
    } catch (...) {
      _exit(3);
    }
    _exit(4);
  }
  close(fds[1]);
  usleep(delayMicroseconds);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);

  KillResult result;
  result.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  int32_t value = 0;
  // A kill can cut a report short; only whole numbers count.
  while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) result.reported.push_back(value);
  close(fds[0]);
  return result;
}

// The id of a process that has just ended (and been waited for), so no process has it for now.
inline pid_t EndedProcessId() {
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

inline void Report(int fd, int32_t value) {
  if (write(fd, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) _exit(5);
}

}  // namespace storage::test
