#include "core/analysis/line_reader.h"

#include "core/platform/cstr.h"

namespace qs::analysis {

int FindCommentEnd(TextFileReader& file, std::string& text, bool& joined) {
  joined = false;
  int end = cs::Find(text, "*/");
  if (end >= 0) return end;
  joined = true;
  std::string raw;
  while (file.ReadString(raw)) {
    // A "*/" may be split between the old text and the new line.
    int from = text.empty() ? 0 : static_cast<int>(text.size()) - 1;
    text += raw;
    end = cs::Find(text, "*/", from);
    if (end >= 0) return end;
  }
  return -1;
}

void ReadCleanLine(TextFileReader& file, int& eof, std::string& comment, std::string& line) {
  for (;;) {
    eof = 0;
    if (!file.ReadString(line)) {
      eof = -1;
      line.clear();
      return;
    }
    cs::Trim(line);

    int slashes = cs::Find(line, "//");
    if (slashes >= 0) {
      comment.assign(cs::MidView(line, slashes));
      cs::LeftInPlace(line, slashes);
    }

    int open = cs::Find(line, "/*");
    if (open >= 0) {
      bool joined = false;
      int end = FindCommentEnd(file, line, joined);
      if (joined) comment.clear();
      if (end < 0) eof = -1;
      // Unclosed at the end of the file, end + 2 is 1: the text after the
      // first byte follows; the callers drop text read at the end of the file.
      cs::SpliceInPlace(line, open, end + 2);
    }

    cs::Trim(line);
    if (!line.empty()) return;
  }
}

std::string ReadCleanLine(TextFileReader& file, int& eof, std::string& comment) {
  std::string line;
  ReadCleanLine(file, eof, comment, line);
  return line;
}

}  // namespace qs::analysis
