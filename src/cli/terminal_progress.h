// Progress of a long command on standard error: a one-line bar that redraws
// itself when standard error is a terminal, and the status texts of the core
// printed one per line when asked for.
#pragma once

#include <chrono>
#include <string>

#include "core/platform/progress.h"

namespace qs::cli {

class TerminalProgress : public ProgressSink, public StatusText {
 public:
  // bar: draw the bar (only sensible on a terminal); verbose: print every
  // status text on a line of its own (the bar is then left out).
  TerminalProgress(bool bar, bool verbose);
  ~TerminalProgress() override;
  TerminalProgress(const TerminalProgress&) = delete;
  TerminalProgress& operator=(const TerminalProgress&) = delete;

  // Names what the next progress counts: "Analysing headers", "header".
  void SetPhase(std::string label, std::string unit);

  // ProgressSink: the messages of the core are replaced by the phase's label.
  void BeginProgress(const std::string& message, int lower, int upper) override;
  void SetProgressPos(int pos) override;
  void EndProgress() override;

  // StatusText
  void SetText(const std::string& text) override;

  // Whether the bar fits standard error (a terminal).
  static bool StderrIsTerminal();

 private:
  void Draw(bool force);
  void Clear();

  bool m_bar;
  bool m_verbose;
  bool m_shown = false;  // a bar line is on the screen
  std::string m_label;
  std::string m_unit;
  int m_lower = 0;
  int m_upper = 0;
  int m_pos = 0;
  std::chrono::steady_clock::time_point m_lastDraw{};
};

}  // namespace qs::cli
