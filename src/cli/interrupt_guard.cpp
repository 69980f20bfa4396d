/*
 * Routes SIGINT and SIGTERM to a handler that only sets an atomic flag, and restores the previous
 * handlers when the guard is destroyed.
 */
#include "cli/interrupt_guard.h"

namespace qs::cli {

namespace {

std::atomic<bool> g_interrupted{false};
// A lock-free atomic can be stored from a signal handler.
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnInterrupt(int) { g_interrupted.store(true); }

}  // namespace

InterruptGuard::InterruptGuard() {
  // Cleared so that an interrupt seen under an earlier guard does not cancel the new work.
  g_interrupted.store(false);
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &m_oldInt);
  sigaction(SIGTERM, &action, &m_oldTerm);
}

InterruptGuard::~InterruptGuard() {
  sigaction(SIGINT, &m_oldInt, nullptr);
  sigaction(SIGTERM, &m_oldTerm, nullptr);
}

const std::atomic<bool>& InterruptGuard::Flag() { return g_interrupted; }

}  // namespace qs::cli
