/*
 * Starts the program under test as a child process, with its standard input read from /dev/null
 * and its output and errors written to files in a fresh ScratchFolder. It waits for the child and
 * returns the exit status and the captured text. RunCli uses posix_spawn. RunCliWith forks
 * instead, so a setUp callback can change the child before execv, and it polls waitpid to enforce
 * a time limit. RunCliWithLimit is RunCliWith with a setrlimit setUp. Each run owns its capture
 * folder, which is removed only after the files have been read.
 */
#include "cli_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

// Passed to posix_spawn so the child inherits the test's environment.
extern char** environ;

namespace qs::clitest {

namespace {
// Returns the whole file as bytes; a file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

CliResult RunCli(const std::vector<std::string>& args, const std::string& stdoutPath) {
  ScratchFolder capture;
  // With a caller's path, such as "/dev/full", the output goes there and result.out stays empty.
  const std::string outPath = stdoutPath.empty() ? capture.Path() + "out" : stdoutPath;
  const std::string errPath = capture.Path() + "err";

  std::vector<std::string> argv{QS_CLI_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  // The pointers stay valid because argv is not changed after this; the trailing nullptr ends the
  // list as exec requires.
  for (std::string& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  // posix_spawn does no PATH search, so cargv[0] must be a full path to the program.
  int rc = posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error(std::string("cannot start ") + QS_CLI_PATH);

  int wstatus = 0;
  // A wait interrupted by a signal is retried; any other failure throws.
  while (waitpid(pid, &wstatus, 0) < 0)
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  CliResult result;
  // A child ended by a signal, for example SIGKILL, reports -1.
  result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  if (stdoutPath.empty()) result.out = ReadAll(outPath);
  result.err = ReadAll(errPath);
  return result;
}

CliResult RunCliWith(const std::vector<std::string>& args, const CliConditions& conditions) {
  ScratchFolder capture;
  const std::string outPath = capture.Path() + "out", errPath = capture.Path() + "err";
  std::vector<std::string> argv{QS_CLI_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  for (std::string& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // The child's streams are redirected before anything runs. Failure exits with 126, which keeps
    // it apart from kCannotSetUp (125) and a failed execv (127).
    if (!freopen("/dev/null", "r", stdin) || !freopen(outPath.c_str(), "w", stdout) ||
        !freopen(errPath.c_str(), "w", stderr))
      _exit(126);
    if (conditions.setUp && !conditions.setUp()) _exit(kCannotSetUp);
    execv(cargv[0], cargv.data());
    _exit(127);
  }
  // Runs in the parent before the deadline is computed, so time spent in running does not count
  // toward timeLimit.
  if (conditions.running) conditions.running(pid);
  CliResult r;
  const auto deadline = std::chrono::steady_clock::now() + conditions.timeLimit;
  int wstatus = 0;
  for (;;) {
    // With a limit, the loop polls without blocking and sleeps 10 ms between tries; a 60 s limit
    // allows about 6000 polls. A zero limit blocks until the child ends.
    const pid_t done = waitpid(pid, &wstatus, conditions.timeLimit.count() > 0 ? WNOHANG : 0);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) throw std::runtime_error("waitpid failed");
    if (done == 0 && std::chrono::steady_clock::now() >= deadline) {
      kill(pid, SIGKILL);
      r.killed = true;
      // Reaps the killed child so wstatus holds its signal end, and the status becomes -1.
      while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
      }
      break;
    }
    if (done == 0) usleep(10000);
  }
  r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  r.out = ReadAll(outPath);
  r.err = ReadAll(errPath);
  return r;
}

CliResult RunCliWithLimit(const std::vector<std::string>& args, int resource, rlim_t limit) {
  CliConditions conditions;
  // Soft and hard limits are equal, so the program cannot raise its own limit. A setrlimit failure
  // makes setUp return false, and the child exits with kCannotSetUp.
  conditions.setUp = [resource, limit] {
    rlimit rl{limit, limit};
    return setrlimit(resource, &rl) == 0;
  };
  return RunCliWith(args, conditions);
}

// For example, "a\n\nb" gives {"a", "", "b"}, and "" gives no lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qs-cli-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, which is why the string's writable buffer is passed.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
  m_path = pattern + "/";
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing.
  std::filesystem::remove_all(m_path, ec);
}

std::string ScratchFolder::Write(const std::string& relative, const std::string& bytes) const {
  // relative may hold "/", and the missing parent folders are created first.
  std::filesystem::path path = m_path + relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

std::string ScratchFolder::MakeFolder(const std::string& relative) const {
  std::filesystem::create_directories(m_path + relative);
  return m_path + relative + "/";
}

}  // namespace qs::clitest
