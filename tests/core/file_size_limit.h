// Stands in for a disk that fills up: while it lives, no file of this process
// may grow past the limit, and a write past it fails with EFBIG instead of
// ending the process.
#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace qs::test {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &m_oldAction);
    ::getrlimit(RLIMIT_FSIZE, &m_oldLimit);
    rlimit limit{bytes, m_oldLimit.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_oldLimit);
    ::sigaction(SIGXFSZ, &m_oldAction, nullptr);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  struct sigaction m_oldAction {};
  rlimit m_oldLimit{};
};

}  // namespace qs::test
