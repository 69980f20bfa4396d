#include "core/helpbuild/run_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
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

ProgramRun RunProgram(const std::vector<std::string>& argv, const std::string& workDir) {
  ProgramRun run;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return run;
  pid_t pid = -1;
  {
    SpawnSetup setup;
    posix_spawn_file_actions_adddup2(&setup.actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&setup.actions, fds[1], 2);
    if (!workDir.empty()) posix_spawn_file_actions_addchdir_np(&setup.actions, workDir.c_str());
    pid = setup.Spawn(argv);
  }
  ::close(fds[1]);
  if (pid < 0) {
    ::close(fds[0]);
    return run;
  }
  run.started = true;
  char buf[4096];
  while (true) {
    ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n > 0) {
      run.output.append(buf, static_cast<size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(fds[0]);
  run.exitCode = WaitForExit(pid);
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
