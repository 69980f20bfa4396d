/*
 * Writes JSON text straight into the caller's string. Each value first calls BeforeValue, which
 * adds the comma and optional line break that separate it from the previous value. A stack of
 * Level entries records, for each open object or array, whether it is an array and whether it
 * already has a member. Key sets m_afterKey, so the value that follows it gets no separator.
 */
#include "cli/json_writer.h"

#include <array>
#include <charconv>

namespace qs::cli {

namespace {
// Bytes that go into a string literal unchanged: printable ASCII except the
// quote and the backslash.
constexpr std::array<bool, 256> MakePlainTable() {
  std::array<bool, 256> t{};
  // Only bytes 0x20 to 0x7E pass unchanged; bytes from 0x80 up are re-encoded below.
  for (int b = 0x20; b < 0x7F; ++b) t[static_cast<size_t>(b)] = b != '"' && b != '\\';
  return t;
}
constexpr std::array<bool, 256> kPlain = MakePlainTable();
constexpr char kHex[] = "0123456789abcdef";
}  // namespace

void AppendJsonString(std::string& out, std::string_view bytes) {
  out += '"';
  size_t i = 0;
  const size_t n = bytes.size();
  while (i < n) {
    size_t run = i;
    while (run < n && kPlain[static_cast<unsigned char>(bytes[run])]) ++run;
    out.append(bytes.data() + i, run - i);
    if (run == n) break;
    auto b = static_cast<unsigned char>(bytes[run]);
    if (b == '"' || b == '\\') {
      out += '\\';
      out += static_cast<char>(b);
    } else if (b < 0x20 || b == 0x7F) {
      const char esc[] = {'\\', 'u', '0', '0', kHex[b >> 4], kHex[b & 15]};
      out.append(esc, sizeof esc);
    } else {
      // U+0080..U+00FF in UTF-8.
      out += static_cast<char>(0xC0 | (b >> 6));
      // Byte 0xE9 becomes 0xC3 0xA9: 0xC0|(0xE9>>6) and 0x80|(0xE9&0x3F).
      out += static_cast<char>(0x80 | (b & 0x3F));
    }
    i = run + 1;
  }
  out += '"';
}

void JsonWriter::BeforeValue() {
  if (m_afterKey) {
    m_afterKey = false;
    return;
  }
  if (m_levels.empty()) return;
  Level& level = m_levels.back();
  if (!level.empty) m_out += ',';
  if (Breaks()) m_out += '\n';
  level.empty = false;
}

void JsonWriter::Open(char c, bool isArray) {
  BeforeValue();
  m_out += c;
  m_levels.push_back(Level{isArray});
}

void JsonWriter::Close(char c) {
  // An empty container closes on the same line, giving "[]".
  bool breaks = Breaks() && !m_levels.back().empty;
  m_levels.pop_back();
  if (breaks) m_out += '\n';
  m_out += c;
}

void JsonWriter::Key(std::string_view key) {
  BeforeValue();
  AppendJsonString(m_out, key);
  m_out += ':';
  m_afterKey = true;
}

void JsonWriter::String(std::string_view bytes) {
  BeforeValue();
  AppendJsonString(m_out, bytes);
}

void JsonWriter::Int(int64_t value) {
  BeforeValue();
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  (void)ec;
  m_out.append(buf, end);
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  m_out += value ? "true" : "false";
}

}  // namespace qs::cli
