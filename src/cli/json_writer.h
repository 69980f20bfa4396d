// A small streaming JSON writer. Strings are written byte for byte: each byte
// becomes the code point of the same value (U+0000..U+00FF), so any header
// text round-trips whatever its code page; a reader gets the bytes back by
// taking each code point as one byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qs::cli {

// Appends the JSON string literal (quotes included) for the bytes.
void AppendJsonString(std::string& out, std::string_view bytes);

class JsonWriter {
 public:
  // Writes into out. Elements of arrays nested at most breakDepth deep (the
  // outermost value is depth 1) start on a line of their own; everything
  // else is compact.
  explicit JsonWriter(std::string& out, int breakDepth = 0) : m_out(out), m_breakDepth(breakDepth) {}

  void BeginObject() { Open('{', false); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('[', true); }
  void EndArray() { Close(']'); }
  // The key of the next value inside an object.
  void Key(std::string_view key);

  void String(std::string_view bytes);
  void Int(int64_t value);
  void Bool(bool value);

  // Key and value in one call (named by type so no argument converts silently).
  void StringField(std::string_view key, std::string_view bytes) { Key(key), String(bytes); }
  void IntField(std::string_view key, int64_t value) { Key(key), Int(value); }
  void BoolField(std::string_view key, bool value) { Key(key), Bool(value); }
  // A list of texts (std::string, RecStr, ...).
  template <class List>
  void ListField(std::string_view key, const List& list) {
    Key(key);
    BeginArray();
    for (const auto& s : list) String(s);
    EndArray();
  }

 private:
  struct Level {
    bool isArray;
    bool empty = true;
  };
  void BeforeValue();
  void Open(char c, bool isArray);
  void Close(char c);
  bool Breaks() const {
    return !m_levels.empty() && m_levels.back().isArray && static_cast<int>(m_levels.size()) <= m_breakDepth;
  }

  std::string& m_out;
  int m_breakDepth;
  std::vector<Level> m_levels;
  bool m_afterKey = false;
};

}  // namespace qs::cli
