#include "core/helpbuild/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "core/platform/cstr.h"
#include "core/platform/dirlist.h"

extern char** environ;

namespace qs {

namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::vector<char*> ArgPointers(const std::vector<std::string>& argv) {
  std::vector<char*> ptrs;
  ptrs.reserve(argv.size() + 1);
  for (const std::string& a : argv) ptrs.push_back(const_cast<char*>(a.c_str()));
  ptrs.push_back(nullptr);
  return ptrs;
}

// Owns the spawn attributes and file actions of one start.
struct SpawnSetup {
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    // The child starts with the default handling of every signal and an
    // empty mask, whatever this process has changed.
    sigset_t all;
    sigfillset(&all);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setsigmask(&attr, &none);
    flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  // Starts the program; -1 when it could not be started.
  pid_t Spawn(const std::vector<std::string>& argv) {
    if (argv.empty()) return -1;
    std::string program = FindProgramOnPath(argv[0]);
    if (program.empty()) return -1;
    posix_spawnattr_setflags(&attr, static_cast<short>(flags));
    std::vector<char*> args = ArgPointers(argv);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, &attr, args.data(), environ) != 0) return -1;
    return pid;
  }

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  int flags = 0;
};

// Waits for the child to end; false when it cannot be waited for.
bool WaitForStatus(pid_t pid, int& status) {
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return false;
  return true;
}

// Whether the child has ended, without reaping it: while it is not reaped
// its process id stays reserved, so it can still be signalled safely.
bool HasEnded(pid_t pid) {
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid;
}

// ---- the keeper of a waited-for run -------------------------------------------
//
// A waited-for program runs below a keeper: a process of its own, forked
// from this one, that is a child subreaper. Whatever the program starts stays
// below the keeper even when it leaves the program's process group or
// session and its parent ends, so the keeper can end every one of them and
// reap them. The keeper runs between fork and exit in a copy of a process
// that may have other threads, so it only makes system calls (no allocation,
// no locks).

// Everything the keeper needs, prepared before the fork.
struct KeeperStart {
  const char* program;
  char* const* argv;
  const char* workDir;  // null: this process's folder
  int outputFd;         // the program's standard output and error
  int reportFd;         // close-on-exec; gets the errno of a failed start
};

// Writes an errno to the report pipe and leaves.
[[noreturn]] void ReportStartFailure(int reportFd, int error) {
  while (::write(reportFd, &error, sizeof error) < 0 && errno == EINTR) {
  }
  ::_exit(127);
}

// The default handling of every signal, whatever this process had changed.
void DefaultSignalHandling() {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  for (int sig = 1; sig < NSIG; ++sig) ::sigaction(sig, &dfl, nullptr);
}

// The program itself: in a process group of its own, with the keeper's
// default handling of every signal, an empty mask and its input from /dev/null.
[[noreturn]] void ExecProgram(const KeeperStart& start) {
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::setpgid(0, 0);
  const int input = ::open("/dev/null", O_RDONLY);
  if (input < 0 || ::dup2(input, 0) < 0 || ::dup2(start.outputFd, 1) < 0 || ::dup2(start.outputFd, 2) < 0 ||
      (start.workDir && ::chdir(start.workDir) != 0))
    ReportStartFailure(start.reportFd, errno);
  if (input > 2) ::close(input);
  ::execve(start.program, start.argv, environ);
  ReportStartFailure(start.reportFd, errno);
}

// Appends the ids of the keeper's children to ids (at most capacity); false
// when the system cannot list them.
bool ListOwnChildren(pid_t self, pid_t* ids, int capacity, int& count) {
  // "/proc/<pid>/task/<pid>/children", written without formatting functions.
  char path[64] = "/proc/";
  char digits[16];
  int n = 0;
  for (pid_t v = self; v > 0; v /= 10) digits[n++] = static_cast<char>('0' + v % 10);
  int at = 6;
  auto putId = [&] {
    for (int i = n - 1; i >= 0; --i) path[at++] = digits[i];
  };
  putId();
  for (const char* s = "/task/"; *s; ++s) path[at++] = *s;
  putId();
  for (const char* s = "/children"; *s; ++s) path[at++] = *s;
  path[at] = '\0';
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  count = 0;
  char buf[4096];
  pid_t id = 0;
  ssize_t got = 0;
  while ((got = ::read(fd, buf, sizeof buf)) > 0) {
    for (ssize_t i = 0; i < got; ++i) {
      if (buf[i] >= '0' && buf[i] <= '9') {
        id = id * 10 + (buf[i] - '0');
      } else if (id > 0) {
        if (count < capacity) ids[count++] = id;
        id = 0;
      }
    }
  }
  if (id > 0 && count < capacity) ids[count++] = id;
  ::close(fd);
  return true;
}

// Sends sig to every child of the keeper; false when they cannot be listed.
bool SignalOwnChildren(pid_t self, int sig) {
  pid_t ids[256];
  int count = 0;
  if (!ListOwnChildren(self, ids, 256, count)) return false;
  for (int i = 0; i < count; ++i) ::kill(ids[i], sig);
  return true;
}

void ReapAvailable() {
  while (::waitpid(-1, nullptr, WNOHANG) > 0) {
  }
}

// Ends the keeper by a signal (its handling is the default), so the caller
// learns how the program ended; without a core file of the keeper's own.
[[noreturn]] void LeaveBySignal(pid_t self, int sig) {
  const rlimit noCore{0, 0};
  ::setrlimit(RLIMIT_CORE, &noCore);
  sigset_t just;
  sigemptyset(&just);
  sigaddset(&just, sig);
  ::kill(self, sig);
  ::sigprocmask(SIG_UNBLOCK, &just, nullptr);
  ::_exit(128 + sig);
}

// Ends the program and everything below the keeper: a polite request to the
// program's group and to the keeper's children first, then, after a short
// grace time, kills level by level (a killed process's children come to the
// keeper, which kills them in turn) until no child is left. The keeper then
// leaves by the SIGTERM that asked for the end, whoever sent it.
[[noreturn]] void EndEverything(pid_t self, pid_t program) {
  ::kill(-program, SIGTERM);
  SignalOwnChildren(self, SIGTERM);
  sigset_t childEnded;
  sigemptyset(&childEnded);
  sigaddset(&childEnded, SIGCHLD);
  const timespec grace{0, 500 * 1000 * 1000};
  // Reaps as they end, until the grace time passes without an end.
  do {
    ReapAvailable();
    siginfo_t info{};
    if (::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) != 0)
      LeaveBySignal(self, SIGTERM);  // none left
  } while (::sigtimedwait(&childEnded, nullptr, &grace) > 0);
  ::kill(-program, SIGKILL);
  // Without a list of its children the keeper has ended what it could.
  while (SignalOwnChildren(self, SIGKILL) && !(::waitpid(-1, nullptr, 0) < 0 && errno == ECHILD))
    ReapAvailable();
  ReapAvailable();
  LeaveBySignal(self, SIGTERM);
}

// The keeper's life: starts the program, reaps whatever ends below it, and
// leaves with the program's exit (its code, or the same signal) once the
// program has ended; SIGTERM from the caller ends everything first.
[[noreturn]] void RunKeeper(const KeeperStart& start) {
  sigset_t all;
  sigfillset(&all);
  ::sigprocmask(SIG_SETMASK, &all, nullptr);
  DefaultSignalHandling();
  // Only the two pipes are kept: a copy of any other descriptor would keep
  // a file or pipe of this program open for as long as the run lasts.
  const unsigned low = static_cast<unsigned>(std::min(start.outputFd, start.reportFd));
  const unsigned high = static_cast<unsigned>(std::max(start.outputFd, start.reportFd));
  if (low > 3) ::close_range(3, low - 1, 0);
  if (high > low + 1) ::close_range(low + 1, high - 1, 0);
  ::close_range(high + 1, ~0U, 0);
  // A group of its own, away from the terminal's interrupt: the caller
  // decides when the run ends.
  ::setpgid(0, 0);
  if (::prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) ReportStartFailure(start.reportFd, errno);
  const pid_t self = ::getpid();
  const pid_t program = ::fork();
  if (program < 0) ReportStartFailure(start.reportFd, errno);
  if (program == 0) ExecProgram(start);
  ::close(start.outputFd);
  ::close(start.reportFd);
  sigset_t wanted;
  sigemptyset(&wanted);
  sigaddset(&wanted, SIGCHLD);
  sigaddset(&wanted, SIGTERM);
  while (true) {
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(-1, &status, WNOHANG)) > 0) {
      if (ended != program) continue;
      if (WIFEXITED(status)) ::_exit(WEXITSTATUS(status));
      LeaveBySignal(self, WTERMSIG(status));
    }
    siginfo_t info{};
    if (::sigwaitinfo(&wanted, &info) == SIGTERM) EndEverything(self, program);
  }
}

// Starts the keeper with the program below it; -1 when the program could
// not be started.
pid_t StartKept(const std::vector<std::string>& argv, const std::string& workDir, int outputFd) {
  if (argv.empty()) return -1;
  const std::string program = FindProgramOnPath(argv[0]);
  if (program.empty()) return -1;
  std::vector<char*> args = ArgPointers(argv);
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return -1;
  const KeeperStart start{program.c_str(), args.data(), workDir.empty() ? nullptr : workDir.c_str(), outputFd,
                          report[1]};
  const pid_t keeper = ::fork();
  if (keeper == 0) RunKeeper(start);
  ::close(report[1]);
  if (keeper < 0) {
    ::close(report[0]);
    return -1;
  }
  // The report pipe closes without a word once the program has started.
  int error = 0;
  ssize_t got = 0;
  while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  if (got > 0) {
    int status = 0;
    WaitForStatus(keeper, status);
    return -1;
  }
  return keeper;
}

// Ends a kept run: the keeper ends the program and all below it. A keeper
// that has not left within a few seconds (a process that does not die at
// once, stuck in the kernel) is killed itself.
void EndKept(pid_t keeper) {
  ::kill(keeper, SIGTERM);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!HasEnded(keeper) && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ::kill(keeper, SIGKILL);
}

// The captured output, kept to its last bytes and lines as the limits ask.
class OutputTail {
 public:
  explicit OutputTail(const ProgramLimits& limits) : m_limits(limits) {}

  void Append(const char* data, size_t size) {
    m_text.append(data, size);
    // Trimmed only now and then, so a long stream costs linear time.
    if (m_limits.outputBytes > 0 && m_text.size() > 2 * m_limits.outputBytes) Keep(m_limits.outputBytes);
  }

  std::string Finish(bool& cut) {
    if (m_limits.outputBytes > 0 && m_text.size() > m_limits.outputBytes) Keep(m_limits.outputBytes);
    if (m_cut) {
      // A line whose start was dropped is dropped whole.
      size_t newline = m_text.find('\n');
      if (newline != std::string::npos) m_text.erase(0, newline + 1);
    }
    if (m_limits.outputLines > 0) {
      size_t lines = 0;
      size_t pos = m_text.size();
      if (pos > 0 && m_text[pos - 1] == '\n') --pos;  // the last line's own end
      while (pos > 0) {
        size_t newline = m_text.rfind('\n', pos - 1);
        if (++lines == m_limits.outputLines || newline == std::string::npos) {
          if (newline != std::string::npos) {
            m_text.erase(0, newline + 1);
            m_cut = true;
          }
          break;
        }
        pos = newline;
      }
    }
    cut = m_cut;
    return std::move(m_text);
  }

 private:
  void Keep(size_t bytes) {
    m_text.erase(0, m_text.size() - bytes);
    m_cut = true;
  }

  const ProgramLimits& m_limits;
  std::string m_text;
  bool m_cut = false;
};

// Reads what the pipe holds now (a bounded amount, so the caller keeps
// watching the clock); false once it is closed at the other end.
bool ReadAvailable(int fd, OutputTail& tail) {
  char buf[65536];
  for (int reads = 0; reads < 16;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
      tail.Append(buf, static_cast<size_t>(n));
      if (static_cast<size_t>(n) < sizeof buf) return true;
      ++reads;
    } else if (n == 0) {
      return false;
    } else if (errno == EINTR) {
      continue;
    } else {
      return errno == EAGAIN || errno == EWOULDBLOCK;
    }
  }
  return true;
}

}  // namespace

std::string FindProgramOnPath(const std::string& name) {
  if (name.empty()) return {};
  if (cs::Contains(name, '/')) return IsExecutableFile(name) ? name : std::string();
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    int colon = cs::Find(rest, ':');
    std::string_view dir = colon < 0 ? rest : rest.substr(0, static_cast<size_t>(colon));
    // An empty PATH entry stands for the current folder.
    std::string candidate = JoinFolder(dir.empty() ? std::string_view(".") : dir, name);
    if (IsExecutableFile(candidate)) return candidate;
    if (colon < 0) break;
    rest.remove_prefix(static_cast<size_t>(colon) + 1);
  }
  return {};
}

ProgramRun RunProgram(const std::vector<std::string>& argv, const std::string& workDir,
                      const ProgramLimits& limits) {
  ProgramRun run;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return run;
  // Only this end waits without blocking; the child's end stays as it was.
  ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
  const pid_t pid = StartKept(argv, workDir, fds[1]);
  ::close(fds[1]);
  if (pid < 0) {
    ::close(fds[0]);
    return run;
  }
  run.started = true;

  OutputTail tail(limits);
  const auto deadline = std::chrono::steady_clock::now() + limits.timeout;
  bool pipeOpen = true;
  while (true) {
    if (pipeOpen) {
      pollfd wait{fds[0], POLLIN, 0};
      if (::poll(&wait, 1, 50) > 0) pipeOpen = ReadAvailable(fds[0], tail);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (HasEnded(pid)) {
      // What it wrote last; a process it left behind may hold the pipe
      // open, so this does not wait for the pipe to close.
      if (pipeOpen) ReadAvailable(fds[0], tail);
      break;
    }
    if (limits.cancel && limits.cancel->load()) {
      run.cancelled = true;
      break;
    }
    if (limits.timeout.count() > 0 && std::chrono::steady_clock::now() >= deadline) {
      run.timedOut = true;
      break;
    }
  }
  if (run.cancelled || run.timedOut) EndKept(pid);
  ::close(fds[0]);
  // The keeper leaves as the program did: with its exit code or by its signal.
  int status = 0;
  if (WaitForStatus(pid, status) && !run.cancelled && !run.timedOut) {
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  }
  run.output = tail.Finish(run.outputCut);
  return run;
}

bool StartDetached(const std::vector<std::string>& argv) {
  SpawnSetup setup;
  setup.flags |= POSIX_SPAWN_SETSID;
  pid_t pid = setup.Spawn(argv);
  if (pid < 0) return false;
  std::thread([pid] {
    int status = 0;
    WaitForStatus(pid, status);
  }).detach();
  return true;
}

}  // namespace qs
