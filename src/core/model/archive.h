// Little-endian archive of the project file: 32-bit words, length-prefixed
// byte strings and counted string lists, in the encoding older project files
// were written with. Strings are bytes and are never converted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/records.h"

namespace qs {

// Appends archive primitives to a byte buffer.
class ArchiveWriter {
 public:
  explicit ArchiveWriter(std::string& out) : m_out(out) {}

  void WriteWord(uint16_t value);
  void WriteDword(uint32_t value);
  // Length prefix: one byte below 255; 0xFF and a 2-byte length up to 65533;
  // 0xFF, 0xFFFF and a 4-byte length beyond.
  void WriteString(std::string_view text);
  // Count: 2 bytes below 65535; otherwise 0xFFFF and a 4-byte count.
  void WriteStringList(const CStringList& list);

 private:
  std::string& m_out;
};

// Reads archive primitives from a byte buffer that outlives the reader. The
// first failed read makes every later read fail too, so a caller may read a
// whole record and check once; values read before the failure are kept.
// A length or count that cannot fit in the bytes left fails before anything
// is allocated for it.
class ArchiveReader {
 public:
  explicit ArchiveReader(std::string_view bytes) : m_bytes(bytes) {}

  bool ReadWord(uint16_t& value);
  bool ReadDword(uint32_t& value);
  // Rejects the 0xFF 0xFFFE prefix, which marks a wide-character string.
  bool ReadString(std::string& text);
  // Appends the strings read to the list, one by one as they are read.
  bool ReadStringList(CStringList& list);

  bool Failed() const { return m_failed; }
  size_t Remaining() const { return m_bytes.size() - m_pos; }

 private:
  bool Fail();
  bool Take(size_t count, const char*& data);

  std::string_view m_bytes;
  size_t m_pos = 0;
  bool m_failed = false;
};

}  // namespace qs
