// Runs quillstack-cli as a child process and collects what it wrote, plus a
// scratch folder for the files a test needs.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace qs::clitest {

struct CliResult {
  int status = -1;      // exit status, or -1 when the program did not exit normally
  std::string out;      // standard output
  std::string err;      // standard error
  bool killed = false;  // ended by RunCliWith's time limit
};

// Runs the program with the arguments. stdoutPath, when given, receives the
// standard output instead of a capture file (for example "/dev/full").
CliResult RunCli(const std::vector<std::string>& args, const std::string& stdoutPath = "");

// Exit status of a run whose setUp could not make its conditions.
inline constexpr int kCannotSetUp = 125;

struct CliConditions {
  // Runs in the child process before the program starts (a resource limit,
  // a mount namespace, another user); false ends the child with
  // kCannotSetUp.
  std::function<bool()> setUp;
  // A program still running after this is killed, and the result says so:
  // it stands for a hang. Zero: no limit.
  std::chrono::seconds timeLimit{0};
  // Called with the child's process id while it runs (to send it a signal).
  std::function<void(pid_t)> running;
};

// Runs the program with the arguments under the conditions.
CliResult RunCliWith(const std::vector<std::string>& args, const CliConditions& conditions);
// Runs the program with a limit on one of its resources: the size of any
// file it writes (RLIMIT_FSIZE), as a disk that fills up would stop it, or
// its memory (RLIMIT_AS).
CliResult RunCliWithLimit(const std::vector<std::string>& args, int resource, rlim_t limit);

// The lines of a text, without their "\n".
std::vector<std::string> Lines(const std::string& text);

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The folder, ending in "/".
  const std::string& Path() const { return m_path; }
  // Writes the bytes to a file below the folder, creating missing folders;
  // returns the file's full path.
  std::string Write(const std::string& relative, const std::string& bytes) const;
  // Creates a folder below the folder; returns its full path ending in "/".
  std::string MakeFolder(const std::string& relative) const;

 private:
  std::string m_path;
};

}  // namespace qs::clitest
