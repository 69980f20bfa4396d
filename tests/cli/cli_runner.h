// Runs quillstack-cli as a child process and collects what it wrote, plus a
// scratch folder for the files a test needs.
#pragma once

#include <string>
#include <vector>

namespace qs::clitest {

struct CliResult {
  int status = -1;  // exit status, or -1 when the program did not exit normally
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs the program with the arguments. stdoutPath, when given, receives the
// standard output instead of a capture file (for example "/dev/full").
CliResult RunCli(const std::vector<std::string>& args, const std::string& stdoutPath = "");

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
