// Time and memory figures the benchmarks share: wall and processor time of a
// span, and the peak resident set of the process.
#pragma once

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

namespace qs::bench {

using Clock = std::chrono::steady_clock;

// Wall and processor time. On a machine shared with other work the
// processor time is the steadier figure; both are reported.
struct Stamp {
  Clock::time_point wall = Clock::now();
  double cpu = CpuNow();

  static double CpuNow() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
  }
};

struct Span {
  double wall = 0;
  double cpu = 0;
};

inline Span Since(const Stamp& s) {
  return {std::chrono::duration<double>(Clock::now() - s.wall).count(), Stamp::CpuNow() - s.cpu};
}

// Keeps the smallest of each figure over several runs.
inline void KeepBest(Span& best, const Span& run, bool first) {
  if (first || run.wall < best.wall) best.wall = run.wall;
  if (first || run.cpu < best.cpu) best.cpu = run.cpu;
}

// Peak resident set of the process so far, in kB (VmHWM).
inline long PeakRssKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

}  // namespace qs::bench
