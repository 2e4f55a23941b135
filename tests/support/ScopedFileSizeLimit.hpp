#pragma once
// Makes writes fail on purpose, whoever runs the tests (root ignores file permissions, not this).

#include <signal.h>
#include <sys/resource.h>

#include <stdexcept>

namespace testing_support {

// Lowers this process's file-size limit so that writes past `bytes` fail with EFBIG, whoever the
// user is. SIGXFSZ is ignored meanwhile so the write fails instead of the process dying.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &previous_);
    previousHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("setrlimit failed");
  }
  ~ScopedFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    signal(SIGXFSZ, previousHandler_);
  }
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  sighandler_t previousHandler_;
};

}  // namespace testing_support
