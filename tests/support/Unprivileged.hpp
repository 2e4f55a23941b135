#pragma once
// Runs a piece of a test with the rights of an ordinary user, so that file permissions hold even
// when the tests run as root (who may write to a read-only file).

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>

namespace testing_support {

// Runs `work` and returns what it returns (0 for success, else a number saying which check failed).
// As root, it runs in a child process that has become the "nobody" user first; -1 when that child
// could not give up root or died.
inline int RunUnprivileged(const std::function<int()>& work) {
  if (::geteuid() != 0) return work();
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(255);
    int result = 254;
    try {
      result = work();
    } catch (...) {
    }
    ::_exit(result);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 255) return -1;
  return WEXITSTATUS(status);
}

}  // namespace testing_support
