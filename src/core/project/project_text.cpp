#include "core/project/project_text.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace qs {

namespace {

// Converts in with iconv; at a character that cannot be converted, onError
// gets the remaining input, appends what stands for its first unit to out
// and returns how many bytes that unit takes. False when that happened.
template <class OnError>
bool Convert(std::string_view in, const char* to, const char* from, std::string& out, OnError onError) {
  out.clear();
  iconv_t cd = ::iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    out.assign(in);
    return false;
  }
  bool clean = true;
  char* src = const_cast<char*>(in.data());
  size_t left = in.size();
  char buf[512];
  while (left > 0) {
    char* dst = buf;
    size_t room = sizeof buf;
    size_t r = ::iconv(cd, &src, &left, &dst, &room);
    out.append(buf, static_cast<size_t>(dst - buf));
    if (r != static_cast<size_t>(-1) || errno == E2BIG) continue;
    clean = false;
    size_t skip = onError(std::string_view(src, left), out);
    src += skip;
    left -= skip;
  }
  ::iconv_close(cd);
  return clean;
}

size_t Utf8Length(unsigned char c) {
  if (c >= 0xF0 && c < 0xF8) return 4;
  if (c >= 0xE0 && c < 0xF0) return 3;
  if (c >= 0xC0 && c < 0xE0) return 2;
  return 1;
}

}  // namespace

bool Utf8ToProjectText(std::string_view utf8, std::string& out) {
  return Convert(utf8, kProjectCodePage, "UTF-8", out, [](std::string_view rest, std::string& text) {
    text += '?';
    return std::min(Utf8Length(static_cast<unsigned char>(rest.front())), rest.size());
  });
}

std::string ProjectTextToUtf8(std::string_view bytes) {
  std::string out;
  Convert(bytes, "UTF-8", kProjectCodePage, out, [](std::string_view rest, std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    const auto c = static_cast<unsigned char>(rest.front());
    text += "\\x";
    text += kHex[c >> 4];
    text += kHex[c & 15];
    return size_t{1};
  });
  return out;
}

}  // namespace qs
