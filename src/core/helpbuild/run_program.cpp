#include "core/helpbuild/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

int WaitForExit(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whether the child has ended, without reaping it: while it is not reaped
// its process id stays reserved, so its group can still be signalled safely.
bool HasEnded(pid_t pid) {
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid;
}

// Ends a child started as the leader of its own process group, and every
// process of that group: a polite request first, then a kill for whatever
// is still running after a short grace time.
void EndGroup(pid_t pid) {
  ::kill(-pid, SIGTERM);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  while (!HasEnded(pid) && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ::kill(-pid, SIGKILL);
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
  pid_t pid = -1;
  {
    SpawnSetup setup;
    posix_spawn_file_actions_adddup2(&setup.actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&setup.actions, fds[1], 2);
    if (!workDir.empty()) posix_spawn_file_actions_addchdir_np(&setup.actions, workDir.c_str());
    // A group of its own, so the program and whatever it starts can be
    // ended together.
    posix_spawnattr_setpgroup(&setup.attr, 0);
    setup.flags |= POSIX_SPAWN_SETPGROUP;
    pid = setup.Spawn(argv);
  }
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
  if (run.cancelled || run.timedOut) EndGroup(pid);
  ::close(fds[0]);
  run.exitCode = WaitForExit(pid);
  if (run.cancelled || run.timedOut) run.exitCode = -1;
  run.output = tail.Finish(run.outputCut);
  return run;
}

bool StartDetached(const std::vector<std::string>& argv) {
  SpawnSetup setup;
  setup.flags |= POSIX_SPAWN_SETSID;
  pid_t pid = setup.Spawn(argv);
  if (pid < 0) return false;
  std::thread([pid] { WaitForExit(pid); }).detach();
  return true;
}

}  // namespace qs
