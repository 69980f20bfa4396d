// Starting outside programs for the help build: always with an argument
// vector (never through a shell), either waited for with the output captured
// or started detached.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace qs {

// Bounds of a waited-for run. A program that runs past the time-out, or
// whose run is cancelled, is ended together with every process it started,
// also those that left its process group or session.
struct ProgramLimits {
  std::chrono::milliseconds timeout{0};       // 0: no time limit
  const std::atomic<bool>* cancel = nullptr;  // set from elsewhere to end the run
  std::size_t outputBytes = 0;                // keep at most this many last bytes (0: all)
  std::size_t outputLines = 0;                // then at most this many last lines (0: all)
};

struct ProgramRun {
  bool started = false;    // the program could be started
  int exitCode = -1;       // its exit code; -1 when it did not end normally
  int signal = 0;          // the signal that ended it, when one did by itself
  bool timedOut = false;   // ended because it ran past the time-out
  bool cancelled = false;  // ended because the run was cancelled
  bool outputCut = false;  // the start of the output was dropped
  std::string output;      // what it wrote to standard output and standard error
};

// Full path of an executable program found along PATH ("" when none). A name
// containing "/" is checked as given.
std::string FindProgramOnPath(const std::string& name);

// Runs argv[0] (looked up along PATH) with the arguments in workDir (the
// current folder when empty), its input from /dev/null, in a process group
// of its own, and waits for it within limits. The program runs below a
// process of this program that is a child subreaper, so whatever it starts
// is reached at the time-out even after it moved to a session of its own.
ProgramRun RunProgram(const std::vector<std::string>& argv, const std::string& workDir = {},
                      const ProgramLimits& limits = {});

// Starts argv[0] in a session of its own and does not wait for it; the
// child is reaped in the background. False when it could not be started.
bool StartDetached(const std::vector<std::string>& argv);

}  // namespace qs
