// Output of the command line: a buffered writer for standard output that
// notices write failures, and the one-line messages on standard error.
#pragma once

#include <string>
#include <string_view>

namespace qs::cli {

// Collects output text and writes it to a file descriptor in large chunks, so
// listings of any size cost one system call per chunk. A failed write is
// remembered; Finish() reports it.
class OutputBuffer {
 public:
  explicit OutputBuffer(int fd = 1) : m_fd(fd) {}
  ~OutputBuffer() { Flush(); }
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  // The pending text; append to it, then call MaybeFlush now and then.
  std::string& Text() { return m_text; }
  void MaybeFlush() {
    if (m_text.size() >= kChunk) Flush();
  }
  void Flush();
  // Flushes; false when any write failed (the error text is in Error()).
  bool Finish();
  const std::string& Error() const { return m_error; }

 private:
  static constexpr size_t kChunk = 1 << 16;
  int m_fd;
  std::string m_text;
  std::string m_error;
};

// A path or name fit for a one-line message: control bytes are shown as \xNN.
std::string DisplayName(std::string_view path);

// A text of at most about 400 bytes: a longer one (a path of any length, or a
// message naming one) keeps its beginning and end with " ... " between.
std::string CutMiddle(std::string_view text);

// "quillstack-cli: SUBJECT: MESSAGE" on standard error, each cut in the
// middle when long; returns exit status 1.
int Fail(std::string_view subject, std::string_view message);
// "quillstack-cli: warning: SUBJECT: MESSAGE" on standard error.
void Warn(std::string_view subject, std::string_view message);
// "quillstack-cli COMMAND: MESSAGE (see 'quillstack-cli COMMAND --help')";
// returns exit status 1. An empty command speaks for the program itself.
int UsageError(std::string_view command, std::string_view message);

// "cannot be written: REASON", the reason told by the system's error number.
std::string CannotBeWritten(int error);

// "cannot write the project file", followed by the system's reason for the
// error number (none when it is 0).
std::string ProjectSaveFailure(int error);

// Writes text to standard output unbuffered by us; false on a write error.
bool WriteStdout(std::string_view text);

}  // namespace qs::cli
