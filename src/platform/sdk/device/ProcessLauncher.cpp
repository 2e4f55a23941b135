/*
 * Starts a program with posix_spawnp and leaves a detached thread to collect its exit status.
 */
#include "platform/sdk/device/ProcessLauncher.hpp"

#include "platform/log/Log.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace sdk {

bool SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty() || argv.front().empty()) return false;
  // These pointers borrow from argv's strings, which outlive the spawn call; the closing null
  // marks the end of the list.
  std::vector<char*> arguments;
  arguments.reserve(argv.size() + 1);
  for (const auto& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);

  pid_t child = 0;
  const int result = posix_spawnp(&child, arguments.front(), nullptr, nullptr, arguments.data(), environ);
  // posix_spawnp returns the error number itself, so errno is not consulted.
  if (result != 0) {
    logging::Warning("Could not start {}: {}", argv.front(), std::strerror(result));
    return false;
  }
  // Without a wait, the exited child would stay a zombie. EINTR only means a signal interrupted
  // the wait, so it is repeated.
  std::thread([child] {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace sdk
