/*
 * Makes and checks the program's record files. Hasher folds bytes eight at a time into two 64-bit
 * lanes and mixes in the length when finished; the Put functions append fields, which FieldReader
 * parses back, and a single failed read makes every later read fail too. ReadRecordFile accepts a
 * file only when its last "sum " line equals the digest of all bytes before it. RecordWriter
 * hashes and writes its text each time the text reaches kPiece bytes, then adds the sum line and
 * commits through OutputFile.
 */
#include "core/platform/record_codec.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "core/platform/textfile.h"

namespace qs {

namespace {

uint64_t Fmix(uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdull;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ull;
  x ^= x >> 33;
  return x;
}

// Copies eight bytes in the machine's byte order; the pointer needs no alignment.
uint64_t LoadWord(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// The record's own check sum line, over every byte before it.
std::string SumLine(const Hasher& h) { return "sum " + Hex(h.Finish().first) + "\n"; }

// Piece flushes once the text reaches this size; Open reserves this much plus 4096 bytes for the
// entry that crosses it.
constexpr size_t kPiece = size_t{1} << 20;

}  // namespace

// Bytes left over from an earlier call wait in m_tail and are topped up first, so split input
// hashes the same as whole input: Add("abc") then Add("defghij") makes one word of "abcdefgh" and
// leaves "ij" waiting.
void Hasher::Add(std::string_view bytes) {
  m_length += bytes.size();
  size_t i = 0;
  if (m_fill > 0) {
    while (m_fill < 8 && i < bytes.size()) m_tail[m_fill++] = bytes[i++];
    if (m_fill < 8) return;
    Word(LoadWord(m_tail));
    m_fill = 0;
  }
  for (; i + 8 <= bytes.size(); i += 8) Word(LoadWord(bytes.data() + i));
  while (i < bytes.size()) m_tail[m_fill++] = bytes[i++];
}

// Works on a copy, so a writer can keep adding after taking a sum. The partial tail is
// zero-padded, and the length mixed into both lanes tells "ab" from "ab\0", which pad to the same
// word.
std::pair<uint64_t, uint64_t> Hasher::Finish() const {
  Hasher h = *this;
  if (h.m_fill > 0) {
    std::memset(h.m_tail + h.m_fill, 0, sizeof h.m_tail - h.m_fill);
    h.Word(LoadWord(h.m_tail));
  }
  const uint64_t a = Fmix(h.m_a ^ m_length);
  // The second lane also takes a, so both halves of the result depend on every word.
  const uint64_t b = Fmix(h.m_b ^ (m_length * 0x9e3779b97f4a7c15ull) ^ a);
  return {a + b, b};
}

void Hasher::Word(uint64_t w) {
  m_a = std::rotl((m_a ^ w) * 0x87c37b91114253d5ull, 31);
  m_b = std::rotl((m_b ^ std::rotl(w, 32)) * 0x4cf5ad432745937full, 27);
}

std::string Hex(uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

std::string Digest(std::string_view bytes) {
  Hasher h;
  h.Add(bytes);
  const auto [a, b] = h.Finish();
  return Hex(a) + Hex(b);
}

// The length prefix lets text hold any byte: "a:b" becomes "3:a:b".
void PutField(std::string& out, std::string_view text) {
  out += std::to_string(text.size());
  out += ':';
  out += text;
}

// Number does not skip the blank; a reader must Expect(' ') before it.
void PutNumber(std::string& out, uint64_t v) {
  out += ' ';
  out += std::to_string(v);
}

// Byte order is fixed regardless of machine; signed times go through uint64_t and come back
// through ReadIdentity's cast unchanged.
void PutIdentity(std::string& out, const FileIdentity& id) {
  for (uint64_t v :
       {id.device, id.inode, id.size, static_cast<uint64_t>(id.modified), static_cast<uint64_t>(id.changed)})
    for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

bool FieldReader::Expect(char c) {
  if (m_ok && m_pos < m_text.size() && m_text[m_pos] == c) {
    ++m_pos;
    return true;
  }
  m_ok = false;
  return false;
}

// At most 19 digits are read, so v cannot overflow; a twentieth digit stays unread and the next
// Expect fails. No digit at all fails the reader.
uint64_t FieldReader::Number() {
  uint64_t v = 0;
  size_t digits = 0;
  while (m_ok && m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9' && digits < 19) {
    v = v * 10 + static_cast<uint64_t>(m_text[m_pos++] - '0');
    ++digits;
  }
  if (digits == 0) m_ok = false;
  return v;
}

std::string_view FieldReader::Field() {
  const uint64_t n = Number();
  if (!Expect(':')) return {};
  return Raw(n);
}

// Comparing n with the bytes left, not m_pos + n, keeps a huge length from a damaged record from
// wrapping; m_pos never passes the end, so the subtraction cannot wrap either.
std::string_view FieldReader::Raw(uint64_t n) {
  if (!m_ok || n > m_text.size() - m_pos) {
    m_ok = false;
    return {};
  }
  std::string_view s = m_text.substr(m_pos, n);
  m_pos += n;
  return s;
}

FileIdentity FieldReader::Identity() {
  const std::string_view bytes = Raw(kIdentityBytes);
  return bytes.size() == kIdentityBytes ? ReadIdentity(bytes.data()) : FileIdentity();
}

// Each group is read from its eighth byte down, so the first byte ends least significant, as
// PutIdentity wrote it.
FileIdentity ReadIdentity(const char* bytes) {
  uint64_t v[5] = {};
  for (size_t k = 0; k < 5; ++k)
    for (size_t i = 8; i-- > 0;) v[k] = (v[k] << 8) | static_cast<unsigned char>(bytes[8 * k + i]);
  FileIdentity id;
  id.device = v[0];
  id.inode = v[1];
  id.size = v[2];
  id.modified = static_cast<int64_t>(v[3]);
  id.changed = static_cast<int64_t>(v[4]);
  return id;
}

// rfind takes the last "sum ", so "sum " inside a field does not matter; rebuilding SumLine and
// comparing also demands the exact newline at the end. body stays valid only while text is
// unchanged.
bool ReadRecordFile(const std::string& path, std::string_view magic, std::string& text,
                    std::string_view& body) {
  body = {};
  if (!ReadFileBytes(path, text) || !text.starts_with(magic)) return false;
  const size_t sumAt = text.rfind("sum ");
  if (sumAt == std::string::npos || sumAt < magic.size()) return false;
  Hasher sum;
  sum.Add(std::string_view(text).substr(0, sumAt));
  if (std::string_view(text).substr(sumAt) != SumLine(sum)) return false;
  body = std::string_view(text).substr(magic.size(), sumAt - magic.size());
  return true;
}

bool RecordWriter::Open(const std::string& path, std::string_view magic, std::string_view root) {
  m_text.clear();
  m_text.reserve(kPiece + 4096);
  m_text += magic;
  m_sum = Hasher();
  m_ok = true;
  OutputOptions options;
  options.root = root;
  return m_out.Open(path, options);
}

void RecordWriter::Piece() {
  if (m_text.size() >= kPiece) Flush();
}

// The bytes are hashed before they are written so the sum covers them all; after a failed write
// later writes are skipped by the &&, though the text is still hashed and cleared.
void RecordWriter::Flush() {
  m_sum.Add(m_text);
  m_ok = m_ok && m_out.Write(m_text);
  m_text.clear();
}

bool RecordWriter::Commit() {
  Flush();
  // The identities in it change with every run that writes: no comparing.
  const bool ok = m_ok && m_out.Write(SumLine(m_sum)) && m_out.Commit();
  // Discard removes the temporary file, so the old record stays in place.
  if (!ok) m_out.Discard();
  return ok;
}

}  // namespace qs
