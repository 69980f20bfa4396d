// The byte layout of the program's own records of earlier runs (the run
// record, the header cache): a first line naming the kind and version, text
// fields that may hold any byte, file identities as 40 bytes, and a last
// line with the check sum of everything before it. A record that fails the
// check is no record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/platform/file_identity.h"
#include "core/platform/output_file.h"

namespace qs {

// A 128-bit digest of a stream of bytes, taken eight bytes at a time in two
// lanes of their own constants. It tells one run's inputs from another's;
// it guards no secret.
class Hasher {
 public:
  void Add(std::string_view bytes);
  std::pair<uint64_t, uint64_t> Finish() const;

 private:
  void Word(uint64_t w);
  uint64_t m_a = 0x9e3779b97f4a7c15ull, m_b = 0xc2b2ae3d27d4eb4full;
  uint64_t m_length = 0;
  char m_tail[8] = {};
  size_t m_fill = 0;
};

// 16 hexadecimal digits.
std::string Hex(uint64_t v);
// The 128-bit digest of bytes as 32 hexadecimal digits.
std::string Digest(std::string_view bytes);

// A text field: its length, ":" and its bytes.
void PutField(std::string& out, std::string_view text);
// A blank and the number in decimal.
void PutNumber(std::string& out, uint64_t v);
// A file's identity as 40 bytes: its five numbers, eight bytes each, least
// significant first.
inline constexpr size_t kIdentityBytes = 40;
void PutIdentity(std::string& out, const FileIdentity& id);
// The identity in the kIdentityBytes bytes at bytes.
FileIdentity ReadIdentity(const char* bytes);

// Reads what the Put functions wrote; every read fails once one has.
class FieldReader {
 public:
  explicit FieldReader(std::string_view text) : m_text(text) {}
  bool Ok() const { return m_ok; }
  bool AtEnd() const { return m_pos >= m_text.size(); }
  size_t Left() const { return m_pos < m_text.size() ? m_text.size() - m_pos : 0; }
  void Fail() { m_ok = false; }
  // The next byte, or 0 at the end.
  char Next() const { return m_ok && m_pos < m_text.size() ? m_text[m_pos] : '\0'; }
  bool Expect(char c);
  uint64_t Number();
  // A field's bytes (a view into the text).
  std::string_view Field();
  // The next n bytes as they are.
  std::string_view Raw(uint64_t n);
  FileIdentity Identity();

 private:
  std::string_view m_text;
  size_t m_pos = 0;
  bool m_ok = true;
};

// Reads the record at path into text: true when it begins with magic and
// ends with the right check sum; body is then what lies between (a view
// into text).
bool ReadRecordFile(const std::string& path, std::string_view magic, std::string& text,
                    std::string_view& body);

// Writes a record through the output layer in pieces, the check sum taken as
// they go: a large library's record runs to tens of megabytes.
class RecordWriter {
 public:
  // root: the folder the record stays inside (see OutputOptions), or "".
  bool Open(const std::string& path, std::string_view magic, std::string_view root = {});
  // The piece being made; call Piece after each entry.
  std::string& Text() { return m_text; }
  // Writes the piece out once it is large.
  void Piece();
  // Writes the rest and the check sum and puts the record in place; false,
  // leaving the old record, when something could not be written.
  bool Commit();

 private:
  void Flush();
  OutputFile m_out;
  std::string m_text;
  Hasher m_sum;
  bool m_ok = true;
};

}  // namespace qs
