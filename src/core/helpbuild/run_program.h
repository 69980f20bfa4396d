// Starting outside programs for the help build: always with an argument
// vector (never through a shell), either waited for with the output captured
// or started detached.
#pragma once

#include <string>
#include <vector>

namespace qs {

struct ProgramRun {
  bool started = false;  // the program could be started
  int exitCode = -1;     // its exit code; -1 when it did not end normally
  std::string output;    // what it wrote to standard output and standard error
};

// Full path of an executable program found along PATH ("" when none). A name
// containing "/" is checked as given.
std::string FindProgramOnPath(const std::string& name);

// Runs argv[0] (looked up along PATH) with the arguments in workDir (the
// current folder when empty), its input from /dev/null, and waits for it.
ProgramRun RunProgram(const std::vector<std::string>& argv, const std::string& workDir = {});

// Starts argv[0] in a session of its own and does not wait for it; the
// child is reaped in the background. False when it could not be started.
bool StartDetached(const std::vector<std::string>& argv);

}  // namespace qs
