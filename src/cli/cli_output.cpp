/*
 * Implements the buffered writer for standard output and the one-line messages on standard error.
 * OutputBuffer writes its pending text on each flush and keeps the first write failure as text for
 * Finish to report. Fail, Warn and UsageError each write one line to descriptor 2, with subjects
 * passed through DisplayName and CutMiddle.
 */
#include "cli/cli_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/commands.h"
#include "core/platform/error_text.h"
#include "core/platform/output_file.h"

namespace qs::cli {

namespace {
bool WriteAll(int fd, std::string_view text) { return qs::WriteAll(fd, text.data(), text.size()); }

void WriteStderrLine(const std::string& line) { WriteAll(2, line + "\n"); }
}  // namespace

void OutputBuffer::Flush() {
  if (m_text.empty()) return;
  // After the first failure, later text is dropped unwritten, so Error() keeps the first reason;
  // the text is cleared either way so the buffer does not grow.
  if (m_error.empty() && !WriteAll(m_fd, m_text)) m_error = std::strerror(errno);
  m_text.clear();
}

bool OutputBuffer::Finish() {
  Flush();
  return m_error.empty();
}

std::string DisplayName(std::string_view path) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(path.size());
  for (char c : path) {
    auto b = static_cast<unsigned char>(c);
    // A tab, byte 0x09, becomes \x09; bytes from 0x80 up are kept, so UTF-8 names pass unchanged.
    if (b < 0x20 || b == 0x7F) {
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 15];
    } else {
      out += c;
    }
  }
  return out;
}

std::string CutMiddle(std::string_view text) {
  constexpr size_t kKept = 200;  // bytes kept at each end
  // Texts up to 405 bytes come back whole; a longer one becomes its first 200 bytes, " ... " and
  // its last 200, 405 bytes in all.
  if (text.size() <= 2 * kKept + 5) return std::string(text);
  return std::string(text.substr(0, kKept)) + " ... " + std::string(text.substr(text.size() - kKept));
}

int Fail(std::string_view subject, std::string_view message) {
  WriteStderrLine(std::string(kProgramName) + ": " + CutMiddle(DisplayName(subject)) + ": " +
                  CutMiddle(message));
  return 1;
}

void Warn(std::string_view subject, std::string_view message) {
  WriteStderrLine(std::string(kProgramName) + ": warning: " + CutMiddle(DisplayName(subject)) + ": " +
                  CutMiddle(message));
}

int UsageError(std::string_view command, std::string_view message) {
  std::string who(kProgramName);
  if (!command.empty()) who += " " + std::string(command);
  // The message is made one line here but not shortened.
  WriteStderrLine(who + ": " + DisplayName(message) + " (see '" + who + " --help')");
  return 1;
}

std::string CannotBeWritten(int error) { return "cannot be written: " + ErrorText(error); }

std::string ProjectSaveFailure(int error) {
  std::string text = "cannot write the project file";
  if (error) text += ": " + ErrorText(error);
  return text;
}

bool WriteStdout(std::string_view text) { return WriteAll(1, text); }

}  // namespace qs::cli
