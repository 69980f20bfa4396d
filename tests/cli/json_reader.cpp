/*
 * Parses JSON text by recursive descent over one string and a moving offset, building a JsonValue
 * tree. ParseJson makes a Parser and calls Document, which reads one value and then refuses
 * anything but white space after it. Value chooses a case by the first significant character and
 * recurses for objects and arrays. Peek, Expect and Literal advance the shared offset, and Fail
 * throws with that offset. Strings become one byte per code point, and members and items keep
 * document order.
 */
#include "json_reader.h"

#include <stdexcept>

namespace qs::clitest {

namespace {

class Parser {
 public:
  // Only a reference to text is held, so the string must outlive the parser; ParseJson's temporary
  // Parser lives for the whole Document call.
  explicit Parser(const std::string& text) : m_text(text) {}

  JsonValue Document() {
    JsonValue v = Value();
    SkipSpace();
    if (m_pos != m_text.size()) Fail("text after the document");
    return v;
  }

 private:
  // Being [[noreturn]] lets callers such as Value end on a Fail call without a return statement.
  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error("JSON: " + what + " at offset " + std::to_string(m_pos));
  }
  void SkipSpace() {
    while (m_pos < m_text.size() &&
           (m_text[m_pos] == ' ' || m_text[m_pos] == '\n' || m_text[m_pos] == '\r' || m_text[m_pos] == '\t'))
      ++m_pos;
  }
  // Skips white space first, so each caller sees the next significant character with m_pos left on
  // it; at the end of input it throws rather than returning a sentinel.
  char Peek() {
    SkipSpace();
    if (m_pos >= m_text.size()) Fail("unexpected end");
    return m_text[m_pos];
  }
  void Expect(char c) {
    if (Peek() != c) Fail(std::string("expected '") + c + "'");
    ++m_pos;
  }
  // Matches at m_pos without skipping space, relying on Value's earlier Peek; compare stops at the
  // end of text, so a short tail such as "tru" gives false.
  bool Literal(const char* word) {
    std::string w(word);
    if (m_text.compare(m_pos, w.size(), w) != 0) return false;
    m_pos += w.size();
    return true;
  }

  // The first character picks the case, and the words are tried before numbers. Example: for [1,2]
  // the loop reads 1, sees a comma and goes on, reads 2, then Expect consumes the closing bracket.
  JsonValue Value() {
    JsonValue v;
    char c = Peek();
    if (c == '{') {
      v.type = JsonValue::Type::Object;
      ++m_pos;
      // The comma operator steps past the brace and returns the empty object.
      if (Peek() == '}') return ++m_pos, v;
      for (;;) {
        if (Peek() != '"') Fail("expected a key");
        std::string key = String();
        Expect(':');
        // Repeated keys are all kept in order; operator[] finds the first of them.
        v.members.emplace_back(key, Value());
        if (Peek() == ',') {
          ++m_pos;
          continue;
        }
        Expect('}');
        return v;
      }
    }
    if (c == '[') {
      v.type = JsonValue::Type::Array;
      ++m_pos;
      if (Peek() == ']') return ++m_pos, v;
      for (;;) {
        v.items.push_back(Value());
        if (Peek() == ',') {
          ++m_pos;
          continue;
        }
        Expect(']');
        return v;
      }
    }
    if (c == '"') {
      v.type = JsonValue::Type::String;
      v.bytes = String();
      return v;
    }
    if (Literal("true")) {
      v.type = JsonValue::Type::Bool;
      v.boolean = true;
      return v;
    }
    if (Literal("false")) {
      v.type = JsonValue::Type::Bool;
      return v;
    }
    if (Literal("null")) return v;
    if (c == '-' || (c >= '0' && c <= '9')) {
      v.type = JsonValue::Type::Number;
      size_t used = 0;
      // stoll reads the longest integer prefix of at most 24 characters and reports its length in
      // used; "-42," gives -42 with used 3, leaving the comma for the caller.
      v.number = std::stoll(m_text.substr(m_pos, 24), &used);
      m_pos += used;
      return v;
    }
    Fail("unexpected character");
  }

  // Reads exactly four hex digits of either case into a value up to 0xFFFF; "00e9" gives 0xE9.
  unsigned Hex4() {
    if (m_pos + 4 > m_text.size()) Fail("short \\u escape");
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
      char h = m_text[m_pos++];
      value <<= 4;
      if (h >= '0' && h <= '9')
        value |= static_cast<unsigned>(h - '0');
      else if (h >= 'a' && h <= 'f')
        value |= static_cast<unsigned>(h - 'a' + 10);
      else if (h >= 'A' && h <= 'F')
        value |= static_cast<unsigned>(h - 'A' + 10);
      else
        Fail("bad \\u escape");
    }
    return value;
  }

  // A string literal; every code point becomes one byte.
  std::string String() {
    ++m_pos;  // the opening quote
    std::string bytes;
    for (;;) {
      if (m_pos >= m_text.size()) Fail("unterminated string");
      auto c = static_cast<unsigned char>(m_text[m_pos++]);
      unsigned cp = c;
      // A closing quote ends the string here; an escaped quote goes through the switch instead and
      // is kept as a byte.
      if (c == '"') return bytes;
      if (c < 0x20) Fail("raw control character in a string");
      if (c == '\\') {
        if (m_pos >= m_text.size()) Fail("unterminated escape");
        char e = m_text[m_pos++];
        switch (e) {
          case '"':
            cp = '"';
            break;
          case '\\':
            cp = '\\';
            break;
          case '/':
            cp = '/';
            break;
          case 'b':
            cp = '\b';
            break;
          case 'f':
            cp = '\f';
            break;
          case 'n':
            cp = '\n';
            break;
          case 'r':
            cp = '\r';
            break;
          case 't':
            cp = '\t';
            break;
          case 'u':
            cp = Hex4();
            break;
          default:
            Fail("unknown escape");
        }
      } else if (c >= 0x80) {
        // Two-byte UTF-8 is all that U+0080..U+00FF needs.
        if ((c & 0xE0) != 0xC0 || m_pos >= m_text.size()) Fail("code point above U+00FF or bad UTF-8");
        auto c2 = static_cast<unsigned char>(m_text[m_pos++]);
        if ((c2 & 0xC0) != 0x80) Fail("bad UTF-8");
        // Example: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9, stored as the single byte E9.
        cp = ((c & 0x1Fu) << 6) | (c2 & 0x3Fu);
        // The lead bytes C0 and C1 decode below 0x80, so refusing them leaves each byte value
        // exactly one encoding.
        if (cp < 0x80) Fail("overlong UTF-8");
      }
      if (cp > 0xFF) Fail("code point above U+00FF");
      bytes += static_cast<char>(cp);
    }
  }

  const std::string& m_text;
  size_t m_pos = 0;
};

}  // namespace

// A linear scan in document order, so with repeated keys the first wins.
const JsonValue& JsonValue::operator[](const std::string& key) const {
  for (const auto& [k, v] : members)
    if (k == key) return v;
  throw std::runtime_error("JSON: no member " + key);
}

std::vector<std::string> JsonValue::Keys() const {
  std::vector<std::string> keys;
  for (const auto& m : members) keys.push_back(m.first);
  return keys;
}

JsonValue ParseJson(const std::string& text) { return Parser(text).Document(); }

}  // namespace qs::clitest
