// A strict little JSON reader for checking the command line's output. Strings
// are decoded from UTF-8 and each code point must be at most U+00FF: the
// value is the byte string those code points stand for.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qs::clitest {

struct JsonValue {
  enum class Type { Null, Bool, Number, String, Array, Object } type = Type::Null;
  bool boolean = false;
  int64_t number = 0;  // integers only: the output has no others
  std::string bytes;
  std::vector<JsonValue> items;
  std::vector<std::pair<std::string, JsonValue>> members;  // in document order

  // The member of an object with that key; throws when there is none.
  const JsonValue& operator[](const std::string& key) const;
  // The keys of an object in document order.
  std::vector<std::string> Keys() const;
};

// Parses a whole document (surrounding white space allowed); throws
// std::runtime_error with the offset on any fault.
JsonValue ParseJson(const std::string& text);

}  // namespace qs::clitest
