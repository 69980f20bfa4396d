// Ctrl-C and SIGTERM during a long command: while a guard lives they set a
// flag that the work checks (between two pages, or while waiting for the
// help compiler) instead of ending the program on the spot, so nothing is
// left half-written and no child process is left running.
#pragma once

#include <atomic>
#include <csignal>

namespace qs::cli {

class InterruptGuard {
 public:
  // Clears the flag and routes SIGINT and SIGTERM to it.
  InterruptGuard();
  // Gives the two signals their earlier handling back.
  ~InterruptGuard();
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;

  // Set once an interrupt has arrived.
  static const std::atomic<bool>& Flag();

 private:
  struct sigaction m_oldInt {};
  struct sigaction m_oldTerm {};
};

}  // namespace qs::cli
