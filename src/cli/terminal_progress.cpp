/*
 * Shows a long command's progress on standard error, as a redrawn one-line bar or, in verbose
 * mode, as the core's status texts one per line. SetPhase names the label and unit before the core
 * calls BeginProgress, SetProgressPos and EndProgress. Draw throttles redraws and sets m_shown.
 * Clear uses m_shown to erase the line, and the destructor calls Clear so no bar is left behind.
 */
#include "cli/terminal_progress.h"

#include <unistd.h>

#include <algorithm>
#include <utility>

#include "cli/cli_output.h"

namespace qs::cli {

namespace {

constexpr int kBarWidth = 30;
// Redraws closer together than this are skipped: a terminal cannot show them
// and a run of many small pages would spend its time drawing.
constexpr auto kRedrawInterval = std::chrono::milliseconds(50);

void WriteStderr(const std::string& text) {
  std::string_view rest = text;
  while (!rest.empty()) {
    ssize_t n = ::write(2, rest.data(), rest.size());
    // Partial writes are continued from where they stopped.
    if (n <= 0) return;  // a broken standard error is no reason to stop
    rest.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace

// Verbose mode turns the bar off, so status lines never land on a bar line.
TerminalProgress::TerminalProgress(bool bar, bool verbose) : m_bar(bar && !verbose), m_verbose(verbose) {}

TerminalProgress::~TerminalProgress() { Clear(); }

bool TerminalProgress::StderrIsTerminal() { return ::isatty(2) == 1; }

void TerminalProgress::SetPhase(std::string label, std::string unit) {
  m_label = std::move(label);
  m_unit = std::move(unit);
}

void TerminalProgress::BeginProgress(const std::string&, int lower, int upper) {
  m_lower = lower;
  // An inverted range becomes empty, so the span is never negative.
  m_upper = std::max(lower, upper);
  m_pos = lower;
  Draw(true);
}

void TerminalProgress::SetProgressPos(int pos) {
  m_pos = std::clamp(pos, m_lower, m_upper);
  // Reaching the end forces a draw, so the last state shows despite throttling.
  Draw(m_pos == m_upper);
}

void TerminalProgress::EndProgress() { Clear(); }

void TerminalProgress::SetText(const std::string& text) {
  if (m_verbose) WriteStderr(DisplayName(text) + "\n");
}

void TerminalProgress::Draw(bool force) {
  if (!m_bar) return;
  auto now = std::chrono::steady_clock::now();
  if (!force && m_shown && now - m_lastDraw < kRedrawInterval) return;
  m_lastDraw = now;
  const int span = m_upper - m_lower;
  const int done = m_pos - m_lower;
  // With lower 0, upper 7 and pos 3, filled is 3*30/7 = 12: 12 "#" and 18 ".". An empty span shows
  // a full bar.
  const int filled = span > 0 ? static_cast<int>(static_cast<long long>(done) * kBarWidth / span) : kBarWidth;
  std::string line = "\r" + m_label + " [" + std::string(static_cast<size_t>(filled), '#') +
                     std::string(static_cast<size_t>(kBarWidth - filled), '.') + "] " + m_unit + " " +
                     std::to_string(done) + " of " + std::to_string(span) + "\x1b[K";
  WriteStderr(line);
  m_shown = true;
}

void TerminalProgress::Clear() {
  if (!m_shown) return;
  WriteStderr("\r\x1b[K");
  m_shown = false;
}

}  // namespace qs::cli
