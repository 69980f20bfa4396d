// Line reader for text files. Lines end at "\n"; a "\r" right before it is
// removed; the last line need not end in "\n"; a NUL byte ends the line's text.
// A byte order mark at the start decides the text the lines are cut from (see
// TextEncoding): a file without one is read as the bytes are.
#pragma once

#include <memory>
#include <string>

#include "core/platform/text_encoding.h"

namespace qs {

class TextFileReader {
 public:
  TextFileReader() = default;
  ~TextFileReader();
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;

  // Opens a regular file for reading and decides its encoding from its first
  // bytes; false, with errno set, when it cannot be opened (see
  // OpenRegularFile).
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return m_fd >= 0; }
  // The encoding decided by the last Open.
  TextEncoding Encoding() const { return m_encoding; }

  // Reads the next line without its line break. False at the end of the file
  // (or on a read error), with line emptied.
  bool ReadString(std::string& line);

 private:
  // Reads into m_buf from at up to its end; 0 at the end of the file or on an
  // error.
  size_t ReadRaw(size_t at);
  // Makes the next piece of text available at m_data; false at the end.
  bool Fill();
  bool FillUtf16();

  int m_fd = -1;
  TextEncoding m_encoding = TextEncoding::Bytes;
  std::unique_ptr<char[]> m_buf;  // bytes as read
  std::string m_text;             // text converted from m_buf (UTF-16 files)
  const char* m_data = nullptr;   // the piece lines are cut from: m_buf or m_text
  size_t m_pos = 0;
  size_t m_len = 0;
  size_t m_carry = 0;  // bytes at the start of m_buf not converted yet
  bool m_eof = false;
};

// Opens path for reading when it is a regular file: the descriptor, or -1
// with errno set to the system's reason, EISDIR for a folder or
// kNotRegularFile (error_text.h) for a fifo, socket or device. Nothing in
// the file's place can block the open: a fifo without a writer is refused
// at once. Every file the program reads (its own records and settings, the
// project file, headers) is opened here.
int OpenRegularFile(const std::string& path);

// Reads a whole file into bytes; false, with errno set as OpenRegularFile
// sets it, when it cannot be read.
bool ReadFileBytes(const std::string& path, std::string& bytes);

}  // namespace qs
