// Line reader for text files. Lines end at "\n"; a "\r" right before it is
// removed; the last line need not end in "\n"; a NUL byte ends the line's text.
#pragma once

#include <memory>
#include <string>

namespace qs {

class TextFileReader {
 public:
  TextFileReader() = default;
  ~TextFileReader();
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;

  // Opens a regular file for reading; false when it cannot be opened.
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return m_fd >= 0; }

  // Reads the next line without its line break. False at the end of the file
  // (or on a read error), with line emptied.
  bool ReadString(std::string& line);

 private:
  bool Fill();

  int m_fd = -1;
  std::unique_ptr<char[]> m_buf;
  size_t m_pos = 0;
  size_t m_len = 0;
  bool m_eof = false;
};

// Reads a whole file into bytes; false when it cannot be read.
bool ReadFileBytes(const std::string& path, std::string& bytes);

}  // namespace qs
