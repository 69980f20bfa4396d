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

// What the string lists of one archive may make in memory. A list element is
// a string object however short its text: an empty string takes one byte of
// the file and a whole std::string in memory. The element objects of all
// lists read together may take this many times the lists' own bytes (their
// texts and one length byte per string), beyond a fixed allowance. So memory
// stays proportional to the file, and a list whose texts average three bytes
// or more is never refused.
inline constexpr uint64_t kListMemoryPerListByte = 8;
inline constexpr uint64_t kListMemoryAllowance = uint64_t{1} << 20;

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
  // Appends the strings of a list to the list. The whole list is checked
  // before anything is allocated for it: a count whose strings are not all
  // in the bytes left, or whose strings would pass the memory bound above,
  // fails and appends nothing.
  bool ReadStringList(CStringList& list);
  // Reads a string list as ReadStringList does, with the same checks, and
  // keeps none of it.
  bool SkipStringList();

  bool Failed() const { return m_failed; }
  size_t Remaining() const { return m_bytes.size() - m_pos; }

 private:
  bool Fail();
  bool Take(size_t count, const char*& data);
  bool TakeString(std::string_view& text);
  // Reads a list's count and walks its strings, leaving the reader after
  // the list; start is where the first string begins.
  bool MeasureStringList(uint32_t& count, size_t& start);

  std::string_view m_bytes;
  size_t m_pos = 0;
  bool m_failed = false;
  // Elements and own bytes of the lists read so far.
  uint64_t m_listElements = 0;
  uint64_t m_listBytes = 0;
};

}  // namespace qs
